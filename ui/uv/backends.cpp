// The process-wide drawing back-end references.
#include "ui/uv/backends.h"

namespace UV {
FontManager* textRenderer = nullptr;
RectManager* rectRenderer = nullptr;
}  // namespace UV
