// The widget base: only the destructor needs code.
#include "ui/uv/widget.h"

namespace UV {

Widget::~Widget() {
    if (parent) parent->childRemoved(this);
}

}  // namespace UV
