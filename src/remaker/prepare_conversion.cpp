// What the converter sets up before it looks at its arguments.
#include "engine/file/directories.h"
#include "engine/render/texture/texture_system.h"
#include "remaker/driver.h"

namespace Zorv {

namespace {
constexpr int kTexturesDirectory = 5;
}

// Textures are searched under the "Textures" folder, and offline: every texture a loaded
// object asks for is a stand-alone placeholder, so no image is read during a conversion.
void PrepareConversion() {
    g_TextureSystem->SetWorkingDirectory(Directories::GetPath(kTexturesDirectory));
    g_TextureSystem->SetOffline(true);
}

}  // namespace Zorv
