// The quests a player has sent and that are still running, as its quest list keeps them.
#pragma once

namespace Zorv {

class IPlayer;
class IQuest;

// The first running quest in the sender's quest list that it sent to the receiver; null when
// there is none.
IQuest* GetSentQuest(IPlayer& sender, int receiverPlayerIndex);

}  // namespace Zorv
