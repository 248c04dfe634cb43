/*
 * Answers two questions for the input layer: which character a key code types, from a fixed table,
 * and what state a pad is in, from a replaceable source. The two share nothing; pad reads depend
 * on the source last given to SetXInputSource.
 */
#include "engine/platform/input_devices.h"

namespace Zorv::Platform {

namespace {
XInputSource* g_XInputSource = nullptr;

// The US layout of the main block by key code: the character without and with Shift.
struct LayoutKey {
    uint8_t keyID;
    char16_t plain;
    char16_t shifted;
};
constexpr LayoutKey kUsLayout[] = {
    {0x02, u'1', u'!'},  {0x03, u'2', u'@'},  {0x04, u'3', u'#'},  {0x05, u'4', u'$'},
    {0x06, u'5', u'%'},  {0x07, u'6', u'^'},  {0x08, u'7', u'&'},  {0x09, u'8', u'*'},
    {0x0A, u'9', u'('},  {0x0B, u'0', u')'},  {0x0C, u'-', u'_'},  {0x0D, u'=', u'+'},
    {0x10, u'q', u'Q'},  {0x11, u'w', u'W'},  {0x12, u'e', u'E'},  {0x13, u'r', u'R'},
    {0x14, u't', u'T'},  {0x15, u'y', u'Y'},  {0x16, u'u', u'U'},  {0x17, u'i', u'I'},
    {0x18, u'o', u'O'},  {0x19, u'p', u'P'},  {0x1A, u'[', u'{'},  {0x1B, u']', u'}'},
    {0x1E, u'a', u'A'},  {0x1F, u's', u'S'},  {0x20, u'd', u'D'},  {0x21, u'f', u'F'},
    {0x22, u'g', u'G'},  {0x23, u'h', u'H'},  {0x24, u'j', u'J'},  {0x25, u'k', u'K'},
    {0x26, u'l', u'L'},  {0x27, u';', u':'},  {0x28, u'\'', u'"'}, {0x29, u'`', u'~'},
    {0x2B, u'\\', u'|'}, {0x2C, u'z', u'Z'},  {0x2D, u'x', u'X'},  {0x2E, u'c', u'C'},
    {0x2F, u'v', u'V'},  {0x30, u'b', u'B'},  {0x31, u'n', u'N'},  {0x32, u'm', u'M'},
    {0x33, u',', u'<'},  {0x34, u'.', u'>'},  {0x35, u'/', u'?'},  {0x39, u' ', u' '},
    // The number pad, Shift or not.
    {0x37, u'*', u'*'},  {0x4A, u'-', u'-'},  {0x4E, u'+', u'+'},  {0xB5, u'/', u'/'},
    {0x47, u'7', u'7'},  {0x48, u'8', u'8'},  {0x49, u'9', u'9'},  {0x4B, u'4', u'4'},
    {0x4C, u'5', u'5'},  {0x4D, u'6', u'6'},  {0x4F, u'1', u'1'},  {0x50, u'2', u'2'},
    {0x51, u'3', u'3'},  {0x52, u'0', u'0'},  {0x53, u'.', u'.'},
};
}  // namespace

char16_t MapKeyToCharacter(uint32_t keyID, bool isShiftDown) {
    for (const LayoutKey& key : kUsLayout) {
        // The table's 8-bit code is widened for the comparison, so 0x102 does not match 0x02 and
        // gives 0. Code 0x02 gives '1', or '!' with Shift. Caps Lock plays no part.
        if (key.keyID == keyID) return isShiftDown ? key.shifted : key.plain;
    }
    return 0;
}

uint32_t XInputGetState(uint32_t pad, XINPUT_STATE& state) {
    // Without a source the caller's state record is left untouched, so the result must be checked
    // before it is read.
    if (g_XInputSource == nullptr) return ERROR_DEVICE_NOT_CONNECTED;
    return g_XInputSource->GetState(pad, state);
}

// Only the pointer is kept: the source must outlive its use here. Null disconnects the pads again.
void SetXInputSource(XInputSource* source) { g_XInputSource = source; }

}  // namespace Zorv::Platform
