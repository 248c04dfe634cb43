// What the password dialog asks of the one it is opened for: whether the password may be
// sent yet, and the entered password or the cancel. The game setup answers it.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class EnterPasswordDialogWindowCallback {
public:
    // Whether the accept button is enabled.
    virtual bool CanSendPassword() = 0;
    virtual void OnPasswordEntered(const Char* password) = 0;
    virtual void OnPasswordCancelled() = 0;

protected:
    ~EnterPasswordDialogWindowCallback() = default;
};

}  // namespace Zorv
