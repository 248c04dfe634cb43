/*
 * Stores lists of sound names in an archive under labels the caller picks, and hands the entries
 * out in rotation.
 */
#include "engine/sound/sound_id.h"

#include "engine/datastructures/container_archive.h"

namespace Zorv {

void SoundIDVector::ReadContents(Archive& archive) { Read(archive, u"soundCount", u"sound"); }

void SoundIDVector::WriteContents(Archive& archive) { Write(archive, u"soundCount", u"sound"); }

void SoundIDVector::Read(Archive& archive, const Char* countLabel, const Char* itemLabel) {
    ArchiveReader io(archive);
    // A stored name takes at least its 4-byte length in a binary archive.
    io.List(countLabel, static_cast<DynamicVector<SoundID>&>(*this), ElementEntry(itemLabel), 4);
}

void SoundIDVector::Write(Archive& archive, const Char* countLabel, const Char* itemLabel) {
    ArchiveWriter io(archive);
    io.List(countLabel, static_cast<DynamicVector<SoundID>&>(*this), ElementEntry(itemLabel));
}

const SoundID& SoundIDVector::GetNext() {
    static const SoundID kNoSound;
    const int size = Size();
    if (size == 0) return kNoSound;
    // The cursor moves before it is used, so a list of three gives entries 1, 2, 0. The modulo
    // also brings it back in range when the list has shrunk.
    m_Cursor = (m_Cursor + 1) % size;
    if (m_Cursor < 0) m_Cursor += size;
    return (*this)[m_Cursor];
}

}  // namespace Zorv
