// The Controller: the control panel's widgets, the chosen path ends, and the
// callbacks of the panel's combos. One instance lives for the whole run.
#pragma once
#include "grid/map_analysis.h"
#include "ui/uv/uv.h"

class Controller {
public:
    UV::Core* core = nullptr;          ///< root of the widget tree
    UV::List* messageList = nullptr;   ///< collects the logError items; never shown
    UV::Combo* fromCombo = nullptr;    ///< start location where the shown path begins
    UV::Combo* toCombo = nullptr;      ///< start location where it ends
    UV::Combo* layerCombo = nullptr;   ///< start location of the Influence layer
    UV::Container* toolbar = nullptr;  ///< the three image buttons
    int fromIndex = 0;                 ///< index in fromCombo (start-location order)
    int toIndex = 0;
    int fromKind = 0;                  ///< 0 main, 1 nat, 2 3rd
    int toKind = 0;
    int layerIndex = 0;                ///< index in layerCombo
    UV::Combo* fromKindCombo = nullptr;
    UV::Combo* toKindCombo = nullptr;
    /// Recomputes the shown path for (fromIndex, fromKind, toIndex, toKind);
    /// connected by start-up, empty in tests that build the panel alone.
    void (*pathRequest)(int fromIndex, int fromKind, int toIndex, int toKind) = nullptr;

    void onFromChanged(UV::Widget* sender, void* data);
    void onFromKindChanged(UV::Widget* sender, void* data);
    void onToChanged(UV::Widget* sender, void* data);
    void onToKindChanged(UV::Widget* sender, void* data);
    void onLayerChanged(UV::Widget* sender, void* data);

    /// Builds the whole panel once; does nothing when `core` is already set.
    /// From then on logError items are appended to messageList.
    void buildPanel();
    /// Refills the three start-location combos with the labels of the
    /// analysis's start locations, selects the defaults and recomputes the path.
    void fillStartLocationCombos(const MapAnalysis& analysis);

private:
    void requestPath();
};

/// The "Blink Map" and "Siege Map" switches, which exclude each other.
extern UV::Switch* blinkSwitch;
extern UV::Switch* siegeSwitch;
