// The Controller: the control panel's widgets, the chosen path ends, and the
// callbacks of the panel's combos. One instance lives for the whole run.
#pragma once
#include "grid/map_analysis.h"
#include "ui/uv/uv.h"

/// What the panel's toolbar buttons and path combos do. The application
/// hands them over when it builds the panel, so the panel knows nothing of
/// the window, the file choosers or the export; an empty entry does nothing.
struct PanelActions {
    UV::ActionFn openMap = nullptr;       ///< "Load Map..."
    UV::ActionFn saveImage = nullptr;     ///< "Save Image..."
    UV::ActionFn reloadConfig = nullptr;  ///< "Reload Config"
    /// Recomputes the shown path for (fromIndex, fromKind, toIndex, toKind).
    void (*pathRequest)(int fromIndex, int fromKind, int toIndex, int toKind) = nullptr;
};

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
    /// taken from the actions given to buildPanel.
    void (*pathRequest)(int fromIndex, int fromKind, int toIndex, int toKind) = nullptr;

    void onFromChanged(UV::Widget* sender, void* data);
    void onFromKindChanged(UV::Widget* sender, void* data);
    void onToChanged(UV::Widget* sender, void* data);
    void onToKindChanged(UV::Widget* sender, void* data);
    void onLayerChanged(UV::Widget* sender, void* data);

    /// Builds the whole panel once, its buttons and combos wired to `actions`;
    /// does nothing when `core` is already set. From then on logError items
    /// are appended to messageList.
    void buildPanel(const PanelActions& actions = PanelActions());
    /// Refills the three start-location combos with the labels of the
    /// analysis's start locations, selects the defaults (or, with
    /// `keepChoices`, the same positions as before where the analysis has
    /// them) and recomputes the path.
    void fillStartLocationCombos(const MapAnalysis& analysis, bool keepChoices = false);

private:
    void requestPath();
};

/// The "Blink Map" and "Siege Map" switches, which exclude each other.
extern UV::Switch* blinkSwitch;
extern UV::Switch* siegeSwitch;
