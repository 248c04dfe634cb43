// The user input system: one live record per user input and, beside it, the input's bindings
// to device controls (at most two each). Once per frame it reads the keyboard, the mouse, the
// game controller and the gamepads and turns each device event into changes of the records,
// which it hands to the input change handler; the same path records a new binding for the
// key-bindings screen. The bindings persist in the key-binding file.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/archive/versioned_file_archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/directx/direct_input.h"
#include "engine/directx/xinput.h"
#include "engine/string/string_library.h"
#include "game/core/user_input_id.h"

namespace Zorv {

// The live state of one user input.
class UserInput {
public:
    UserInput() = default;

    // DELTAVALUE for the two cursor axes and the wheel, ISDOWN for every other id (and -1).
    int GetType() const;
    // Reports an input of another kind and gives the stored flag all the same.
    bool GetIsDown() const;

    int32_t m_ID = UserInputID::Invalid;
    bool isDown = false;
    int32_t padValue[2] = {0, 0};
    float deltaValue = 0.0f;
    float absoluteValue = 0.0f;
};

// Who hears of every changed input; true when the input was handled, so that no later input
// bound to the same control receives the event. The game's input change handler installs
// itself; without one nothing is handled.
class UserInputChangeHandler {
public:
    virtual bool OnUserInputChanged(UserInput& input) = 0;

protected:
    ~UserInputChangeHandler() = default;
};

class UserInputSystem : public UserInputChangeHandler {
public:
    static constexpr int kMaxMappings = 2;
    static constexpr int kMappingsFileVersion = 1134;

    // The kind of device control; the names are the key-binding file's.
    struct Device {
        enum Enum : int {
            Invalid = -1,
            MOUSE_BUTTONS = 0,
            MOUSE_AXIS,
            KEYBOARD,
            GAMEPAD_BUTTONS,
            GAMEPAD_AXIS,
            GAMEPAD_PAD,
            Count
        };
        // The name of -1 to 5; any other value is reported and gives null.
        static const Char* ToString(int device);
    };

    class UserInputMappings : public Archivable {
    public:
        // One binding: a control of a device with the modifier keys that must be held with it.
        class MappingInfo : public Archivable {
        public:
            void ReadContents(Archive& archive) override;
            void WriteContents(Archive& archive) override;

            int32_t device = Device::Invalid;
            int32_t deviceInputID = -1;
            bool isAltDown = false;
            bool isCtrlDown = false;
            bool isShiftDown = false;
            // Set by ReadContents: the object was present in the archive.
            bool wasRead = false;
        };

        // Appends a binding; a full list has its second binding overwritten.
        void AddMapping(int device, int deviceInputID, bool isAltDown, bool isCtrlDown, bool isShiftDown);
        // The first binding of the control, whatever its modifiers; null when there is none.
        const MappingInfo* FindMapping(int device, int deviceInputID) const;
        // The bindings as the key-bindings list shows them, joined by ", "; empty without any.
        const Char* GetText(FixedString<256>& destination) const;

        // "NumMappings" and one "Mapping" per binding. Reading keeps at most two, reads the
        // further ones the count announces only while they follow, and drops (with a report)
        // a binding that names no control of the input.
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;

        // The user input the list belongs to, for the checks of a read binding.
        int32_t userInputID = UserInputID::Invalid;
        FixedVector<MappingInfo, kMaxMappings> m_Mappings;
    };

    // The key-binding file: one entry per user input, labelled with its name.
    class CustomVersionedFileArchive : public VersionedFileArchive {
    public:
        CustomVersionedFileArchive(const Char* fileName, int versionNumber, UserInputSystem* system);

        void ReadContents(Archive& archive, int version) override;
        void WriteContents(Archive& archive) override;
        // Inputs that files of an older version do not hold.
        static bool IsSkipped(int id, int version);

    private:
        UserInputSystem* system;
    };

    // Receives the keyboard, mouse and game-controller events of one update.
    class UpdateFunctor : public DirectInput::UpdateFunctor {
    public:
        explicit UpdateFunctor(UserInputSystem* system_) : system(system_) {}
        // A key of the keyboard: a press goes to the window tree as a keyboard event
        // (OnTypedKey), then the key goes to the bound inputs (OnKeyboardButton).
        void OnKeyboardKey(int keyboard, int keyID, bool isDown) override;
        void OnKeyboardButton(int keyboard, int keyID, bool isDown);
        void OnMouseButton(int mouse, int button, bool isDown) override;
        void OnMouseAxis(int mouse, int axis, float delta) override;
        void OnGamePadButton(int gamePad, int button, bool isDown) override;
        void OnGamePadAxis(int gamePad, int axis, float value) override;
        void OnGamePadPad(int gamePad, int pad, int32_t x, int32_t y) override;

    private:
        UserInputSystem* system;
    };

    // Receives the events of the gamepads; every gamepad drives the same inputs.
    class InternalXInputUpdateCallback : public XInputUpdateCallback {
    public:
        explicit InternalXInputUpdateCallback(UserInputSystem* system_) : system(system_) {}
        void OnButton(int pad, int button, bool isDown) override;
        void OnAxis(int pad, int axis, float value) override;
        void OnPad(int pad, int dpad, int32_t x, int32_t y) override;

    private:
        UserInputSystem* system;
    };

    // Every record holds its id; every list is empty; no binding is awaited.
    UserInputSystem();
    UserInputSystem(const UserInputSystem&) = delete;
    UserInputSystem& operator=(const UserInputSystem&) = delete;

    // The frame's read of every device: keyboard, mouse and game controller, then the update
    // count grows, then the gamepads.
    void Update();
    void OnButtonEvent(int device, int deviceInputID, bool isDown);
    // A pressed key as the windows take it: the keyboard event it gives with the modifier keys
    // held (a typed character, an editing or a navigation key) goes to the windows under the
    // main window that take keys. The bound inputs still see the key: while a window of the
    // heads-up display takes typed text, the user action system refuses the keys' actions.
    // Whether a window handled it.
    static bool OnTypedKey(int keyID);
    void OnDeltaEvent(int deviceInputID, float delta);
    void OnAxisEvent(int deviceInputID, float value);
    void OnPadEvent(int deviceInputID, const int32_t pair[2]);

    // The inputs whose press counts whatever modifier keys are held.
    static bool IsModifierFree(int id);

    void ClearMappings(int id);
    // Empties every list and installs the default bindings.
    void SetDefaultMappings();
    const Char* GetMappingsText(FixedString<256>& destination, int id) const;

    // The key-binding file in the user settings directory.
    const Char* GetMappingsFileName(FixedString<256>& destination) const;
    void LoadMappings();
    void SaveMappings();

    // The game's handling of one changed input, which the start-up installs as the change
    // handler: a released key performs its action (here or through the user action system),
    // the mouse turns, pans and zooms the camera and presses the game's cursor buttons, the
    // debug value menu's keys step it. True when the change was handled; a handled release
    // in a game counts as one user action of the active player.
    bool OnUserInputChanged(UserInput& input) override;
    void SetChangeHandler(UserInputChangeHandler* handler) { changeHandler = handler; }
    UserInputChangeHandler* GetChangeHandler() const { return changeHandler; }

    FixedArray<UserInput, UserInputID::kCount> m_UserInputs;
    FixedArray<UserInputMappings, UserInputID::kCount> m_UserInputMappings;
    int32_t m_UserInputIDBeingMapped = UserInputID::Invalid;

private:
    bool NotifyChanged(UserInput& input);

    UserInputChangeHandler* changeHandler = nullptr;
};

extern UserInputSystem g_UserInputSystem;
// Grows once per input update, after the keyboard, mouse and game-controller events and
// before the gamepads.
extern int32_t g_UserInputUpdateCount;

// An archived pair of amounts for the amount buttons of the screens: a press moves a value by
// the small amount, or by the large one while the modifier key is held.
class ButtonPressAmount : public Archivable {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    float smallAmount = 0.0f;
    float largeAmount = 0.0f;
};

}  // namespace Zorv
