// The Controller's combo callbacks: store the chosen index, then recompute
// the shown path (the layer choice is read by the map view every frame).
#include "ui/controller.h"

#include <cstring>

void Controller::requestPath() {
    if (pathRequest) pathRequest(fromIndex, fromKind, toIndex, toKind);
}

void Controller::onFromChanged(UV::Widget*, void*) {
    fromIndex = fromCombo->list->selected;
    requestPath();
}

void Controller::onFromKindChanged(UV::Widget*, void*) {
    fromKind = fromKindCombo->list->selected;
    requestPath();
}

void Controller::onToChanged(UV::Widget*, void*) {
    toIndex = toCombo->list->selected;
    requestPath();
}

void Controller::onToKindChanged(UV::Widget*, void*) {
    toKind = toKindCombo->list->selected;
    requestPath();
}

void Controller::onLayerChanged(UV::Widget*, void*) { layerIndex = layerCombo->list->selected; }

void Controller::fillStartLocationCombos(const MapAnalysis& analysis, bool keepChoices) {
    const int count = (int)analysis.startLocations.size();
    auto kept = [&](int chosen, int fallback) { return keepChoices && chosen >= 0 && chosen < count ? chosen : fallback; };
    const int from = kept(fromIndex, 0), to = kept(toIndex, 1), layer = kept(layerIndex, 0);
    fromCombo->clearItems();
    toCombo->clearItems();
    layerCombo->clearItems();
    for (const StartLocation& start : analysis.startLocations) {
        std::string label(start.label, strnlen(start.label, sizeof start.label));
        fromCombo->addItem(label);
        toCombo->addItem(label);
        layerCombo->addItem(label);
    }
    fromCombo->select(from);
    fromIndex = from;
    toCombo->select(to);
    toIndex = to;
    layerCombo->select(layer);
    layerIndex = layer;
    requestPath();  // the selections above have already asked for it; so does a click
}
