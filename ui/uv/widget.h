// The base of every widget, the two callback forms, and the inclusive
// point-in-rectangle tests the widgets share.
#pragma once
#include <cstdint>

#include "ui/uv/backends.h"

namespace UV {

class Widget;

/// Plain callback: (sending widget, data pointer); the data pointer carries nothing.
using ActionFn = void (*)(Widget* sender, void* data);

/// Object callback held by lists and combos.
class Callback {
public:
    virtual ~Callback() = default;
    virtual void call(Widget* sender, void* data) = 0;
};

/// A Callback bound to a member function of T; does nothing while either part is unset.
template <class T>
class TCallback : public Callback {
public:
    using Method = void (T::*)(Widget* sender, void* data);
    TCallback(T* object, Method method) : object(object), method(method) {}
    void call(Widget* sender, void* data) override {
        if (object && method) (object->*method)(sender, data);
    }
    T* object = nullptr;
    Method method = nullptr;
};

/// Abstract widget. The virtual operations are declared in their fixed slot
/// order; coordinates are absolute window pixels, y downward.
class Widget {
public:
    virtual ~Widget();                                        // 0: tells `parent`
    virtual void onMouseMove(int x, int y) = 0;               // 1
    virtual bool onMouseDown(int x, int y) = 0;               // 2: true when handled
    virtual bool onMouseUp(int x, int y) = 0;                 // 3
    virtual bool onSpareDown(int x, int y) { return false; }  // 4
    virtual bool onSpareUp(int x, int y) { return false; }    // 5
    virtual bool onSpareEvent(int a, int b) { return false; } // 6
    virtual void draw() = 0;                                  // 7
    virtual void setPosition(int x, int y) {}                 // 8
    virtual void setSize(int width, int height) {}            // 9
    virtual void spareHook1() {}                              // 10
    virtual void spareHook2() {}                              // 11
    virtual void spareHook3() {}                              // 12
    virtual void setHidden(int value) { hidden = value; }     // 13
    virtual void setExtra(int value) { extra = value; }       // 14
    virtual void getBounds(Rect& out) { out = Rect{}; }       // 15
    virtual int getTag() { return tag; }                      // 16
    virtual void setTag(int value) { tag = value; }           // 17
    virtual void childAdded(Widget* child) {}                 // 18
    virtual void childRemoved(Widget* child) {}               // 19

    Widget* parent = nullptr;  ///< set only by VStack::addChild
    int tag = 0;               ///< free for the owner; no widget reads it
    int hidden = 0;            ///< a Label with non-zero `hidden` draws nothing
    int extra = 0;             ///< free for the owner
};

/// Inclusive test on both edges: x0 <= x <= x1 and y0 <= y <= y1.
inline bool insideRect(const Rect& r, int x, int y) {
    return r.x0 <= x && x <= r.x1 && r.y0 <= y && y <= r.y1;
}

/// The same test on the low 16 bits of each coordinate taken as unsigned, as
/// buttons, switches, tabs and lists do: a negative coordinate lands far right
/// or far below and so outside every widget.
inline bool insideRect16(const Rect& r, int x, int y) {
    return insideRect(r, (int)(uint16_t)x, (int)(uint16_t)y);
}

}  // namespace UV
