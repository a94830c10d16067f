// Building the control panel: tab bar with the Layers, Path and Resource
// pages, the toolbar, and the hidden message list that collects errors.
#include <cstdint>

#include "log/log.h"
#include "config/data_files.h"
#include "render/display_toggles.h"
#include "ui/controller.h"

UV::Switch* blinkSwitch = nullptr;
UV::Switch* siegeSwitch = nullptr;

namespace {

// Each plain switch inverts its flag; the switch flips its own `on` after
// the callback, so both stay equal.
void toggleHeight(UV::Widget*, void*) { showHeight = !showHeight; }
void toggleOpenness(UV::Widget*, void*) { showOpenness = !showOpenness; }
void toggleBases(UV::Widget*, void*) { showBases = !showBases; }
void toggleInfluence(UV::Widget*, void*) { showInfluence = !showInfluence; }
void togglePathing(UV::Widget*, void*) { showPathing = !showPathing; }
void togglePhotonOvercharge(UV::Widget*, void*) { showPhotonOvercharge = !showPhotonOvercharge; }
void toggleWatchtowers(UV::Widget*, void*) { showWatchtowers = !showWatchtowers; }
void toggleDestructibles(UV::Widget*, void*) { showDestructibles = !showDestructibles; }
void toggleLosBlockers(UV::Widget*, void*) { showLosBlockers = !showLosBlockers; }
void toggleVespeneBalance(UV::Widget*, void*) { showVespeneBalance = !showVespeneBalance; }
void toggleRegions(UV::Widget*, void*) { showRegions = !showRegions; }
void toggleWalls(UV::Widget*, void*) { showWalls = !showWalls; }
void toggleTwins(UV::Widget*, void*) { showTwins = !showTwins; }

// The blink and siege maps exclude each other. The callback runs before the
// switch flips, so `on` still tells whether it is being switched off.
void toggleBlinkMap(UV::Widget*, void*) {
    if (blinkSwitch->on) {
        overlayMode = 0;
    } else {
        overlayMode = 1;
        siegeSwitch->on = false;
    }
}

void toggleSiegeMap(UV::Widget*, void*) {
    if (siegeSwitch->on) {
        overlayMode = 0;
    } else {
        overlayMode = 2;
        blinkSwitch->on = false;
    }
}

UV::ButtonDesc clickDesc(UV::ActionFn onClick) {
    UV::ButtonDesc desc;
    desc.onClick = onClick;
    return desc;
}

// Adds a switch to the stack (which places it), captions it and sets `on`.
UV::Switch* addSwitch(UV::VStack* stack, const char* caption, UV::ActionFn onClick, bool on) {
    auto* sw = new UV::Switch(clickDesc(onClick));
    stack->addChild(sw);
    sw->setText(caption);
    sw->on = on;
    return sw;
}

// Opens a gap of 16 pixels before the next addition.
void advance(UV::VStack* stack) { stack->y += 16; }

void addToolbarButton(UV::Container* toolbar, const char* caption, UV::ActionFn onClick, const char* image, int x,
                      int y) {
    auto* button = new UV::ImageButton(clickDesc(onClick));
    toolbar->addChild(button);
    button->setText(caption);  // kept, but an image button shows only its image
    const std::string found = findDataFile(image);
    button->image = UV::loadImage(found.empty() ? image : found.c_str());  // a missing one is warned about by name
    button->setSize(72, 72);
    button->setPosition(x, y);
}

UV::Combo* newKindCombo() {
    auto* combo = new UV::Combo();
    for (const char* kind : {"main", "nat", "3rd"}) combo->addItem(kind);
    return combo;
}

}  // namespace

void Controller::buildPanel(const PanelActions& actions) {
    if (core) return;
    pathRequest = actions.pathRequest;
    using Callback = UV::TCallback<Controller>;

    core = new UV::Core();
    UV::Page* resourcePage = core->newPage();
    UV::Page* layersPage = core->newPage();
    UV::Page* pathPage = core->newPage();
    UV::Page* messagePage = core->newPage();

    toolbar = new UV::Container();
    toolbar->setBackground(0xffefefef);

    auto* layersStack = new UV::VStack();
    auto* pathStack = new UV::VStack();
    auto* resourceStack = new UV::VStack();
    for (UV::VStack* stack : {layersStack, pathStack, resourceStack}) stack->setPosition(16, 40);
    layersPage->addChild(layersStack);
    pathPage->addChild(pathStack);
    resourcePage->addChild(resourceStack);

    addToolbarButton(toolbar, "Reload Config", actions.reloadConfig, "png/list.png", 188, 12);
    addToolbarButton(toolbar, "Load Map...", actions.openMap, "png/open.png", 12, 12);
    addToolbarButton(toolbar, "Save Image...", actions.saveImage, "png/save.png", 101, 12);

    advance(layersStack);
    addSwitch(layersStack, "Height", toggleHeight, true);
    advance(layersStack);
    addSwitch(layersStack, "Openness", toggleOpenness, true);
    advance(layersStack);
    addSwitch(layersStack, "Bases", toggleBases, false);
    advance(layersStack);
    blinkSwitch = addSwitch(layersStack, "Blink Map", toggleBlinkMap, false);
    siegeSwitch = addSwitch(layersStack, "Siege Map", toggleSiegeMap, false);
    advance(layersStack);
    addSwitch(layersStack, "Influence", toggleInfluence, false);
    layerCombo = new UV::Combo();
    layerCombo->onSelect = new Callback(this, &Controller::onLayerChanged);
    layersStack->addChild(layerCombo);
    layerCombo->setSize(68, 22);
    // "Regions" stands beside "Bases", right of the column: below the combo
    // it would lie under the combo's open list, and between the switches it
    // would move every switch after it.
    addSwitch(layersStack, "Regions", toggleRegions, showRegions)->setPosition(140, 164);
    // "Walls" below it, beside "Blink Map": still above the combo's open list.
    addSwitch(layersStack, "Walls", toggleWalls, showWalls)->setPosition(140, 212);
    // "Twins" below it, beside "Siege Map".
    addSwitch(layersStack, "Twins", toggleTwins, showTwins)->setPosition(140, 244);

    advance(pathStack);
    addSwitch(pathStack, "Show Pathing", togglePathing, false);
    fromCombo = new UV::Combo();
    pathStack->addChild(fromCombo);
    fromCombo->onSelect = new Callback(this, &Controller::onFromChanged);
    fromCombo->setPosition(16, 110);
    fromCombo->setSize(68, 22);
    // The kind combos select "main" before their callbacks exist, so building
    // the panel computes no path.
    fromKindCombo = newKindCombo();
    pathStack->addChild(fromKindCombo);
    fromKindCombo->select(0);
    fromKindCombo->onSelect = new Callback(this, &Controller::onFromKindChanged);
    fromKindCombo->setPosition(78, 110);
    auto* toLabel = new UV::Label();
    toLabel->setText("to");
    toLabel->setPosition(124, 119);
    pathPage->addChild(toLabel);
    toCombo = new UV::Combo();
    pathStack->addChild(toCombo);
    toCombo->onSelect = new Callback(this, &Controller::onToChanged);
    toCombo->setPosition(140, 110);
    toCombo->setSize(68, 22);
    toKindCombo = newKindCombo();
    pathStack->addChild(toKindCombo);
    toKindCombo->select(0);
    toKindCombo->onSelect = new Callback(this, &Controller::onToKindChanged);
    toKindCombo->setPosition(202, 110);

    advance(resourceStack);
    addSwitch(resourceStack, "Photon Overcharge", togglePhotonOvercharge, false);
    advance(resourceStack);
    addSwitch(resourceStack, "Watchtowers", toggleWatchtowers, true);
    advance(resourceStack);
    addSwitch(resourceStack, "Destructible", toggleDestructibles, true);
    advance(resourceStack);
    addSwitch(resourceStack, "LoS Blocker", toggleLosBlockers, true);
    advance(resourceStack);
    addSwitch(resourceStack, "Vespene Balance", toggleVespeneBalance, showVespeneBalance);

    auto* tab = new UV::Tab();
    tab->addPage("Layers", layersPage);
    tab->addPage("Path", pathPage);
    tab->addPage("Resource", resourcePage);
    tab->setPosition(0, 0);
    tab->setSize(270, 42);
    core->addChild(tab);

    // The message page belongs to no tab bar: the list collects but is never shown.
    messageList = new UV::List();
    messagePage->addChild(messageList);
    messageList->setSize(182, 258);
    messageList->setPosition(16, 60);

    core->addChild(toolbar);  // after the tab bar: drawn on top, sees presses after it

    UV::List* errors = messageList;
    errorSink().target = [errors](const std::string& item) { errors->items.push_back(item); };
}
