#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace Aeon::Testing {

// Writes down every pointer event its object hears: "d" down, "u" up, "c" click, "b" drag begin, "m" drag (moved),
// "e" drag end.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { heard += "d"; }
    void OnPointerUp(PointerEventData&) override { heard += "u"; }
    void OnPointerClick(PointerEventData& e) override {
        heard += "c";
        lastPosition = e.position;
    }
    void OnBeginDrag(PointerEventData&) override { heard += "b"; }
    void OnDrag(PointerEventData& e) override {
        if (heard.empty() || heard.back() != 'm') heard += "m";
        lastPosition = e.position;
    }
    void OnEndDrag(PointerEventData& e) override {
        heard += "e";
        lastPosition = e.position;
    }
    std::string heard;
    Vec2 lastPosition;
};

// Hears clicks only.
class ClickProbe : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

} // namespace Aeon::Testing
