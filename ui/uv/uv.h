// The whole UV widget toolkit in one include.
#pragma once
#include "ui/uv/backends.h"
#include "ui/uv/button.h"
#include "ui/uv/combo.h"
#include "ui/uv/container.h"
#include "ui/uv/core.h"
#include "ui/uv/image_store.h"
#include "ui/uv/label.h"
#include "ui/uv/list.h"
#include "ui/uv/slider.h"
#include "ui/uv/tab.h"
#include "ui/uv/widget.h"
