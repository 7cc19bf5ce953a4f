#pragma once

// Builds widget trees from "GUI" layout elements.
//
// Each element name ("WLABEL", "IMAGE", "BUTTON5", ...) selects a builder
// from a registry. The registry is filled by explicit calls (never by static
// initialisers, which a static library would drop): the labels, images and
// buttons are registered by the registry itself, other widget kinds add
// theirs with RegisterGuiBuilder before the first layout is read. Elements of
// unknown names are skipped with a message on the error stream naming the
// layout file; elements lacking a required attribute are skipped silently.
//
// Layout keys are capital names. Integers are decimal with leading digits
// only (0 when not a number), floats decimal whatever the locale, booleans
// true when the text begins with 1, t, T, y or Y.

#include "presentation/GuiTree.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace ZOR
{

class ZCStringTable;

// Makes one widget from its element, or null when a required attribute is
// missing; applies the common keys to what it made.
using ZGuiBuilderFn = std::unique_ptr<ZC_GUI_OBJECT> (*)(const pugi::xml_node& element);

// Adds or replaces the builder of an element name. Main thread, before
// layouts are built (building itself may run on the loading thread).
void RegisterGuiBuilder(const std::string& elementName, ZGuiBuilderFn builder);
ZGuiBuilderFn FindGuiBuilder(const std::string& elementName);

// Fills the tree from the element's widget elements and rebuilds its layers.
// With a name, the widgets come from the first child whose "NAME" equals it
// (else from the first child). sourceName names the layout in messages.
void BuildGui(ZCGuiTree& tree, const pugi::xml_node& element, const char* name = nullptr,
              const char* sourceName = nullptr);
// One widget by element name, or null (unknown name or missing attribute).
std::unique_ptr<ZC_GUI_OBJECT> CreateWidget(const pugi::xml_node& element);

// "CONTEXT" levels one layout may nest; deeper widgets are skipped.
inline constexpr int kMaxGuiNesting = 32;

// The keys every builder reads once its widget exists: "TRANSFORM", "SIZE",
// "POSITION", then "CONTEXT" (children built and added), then "ENABLE" and
// "VISIBLE", which so reach the children as well.
void ApplyCommonKeys(ZC_GUI_OBJECT& widget, const pugi::xml_node& element);

std::unique_ptr<ZC_GUI_OBJECT> BuildWLabel(const pugi::xml_node& element);
std::unique_ptr<ZC_GUI_OBJECT> BuildImage(const pugi::xml_node& element);
std::unique_ptr<ZC_GUI_OBJECT> BuildButton5(const pugi::xml_node& element);

// Replaces the text of every label under (and including) the widget by its
// string-table text; a text that is not a key stays.
void LocalizeGui(ZC_GUI_OBJECT* widget, const ZCStringTable* table);

// By id, on buttons only; anything else (or no such id) is left alone.
void DisableGuiButton(ZCGuiTree& tree, std::int32_t id);
void EnableGuiButton(ZCGuiTree& tree, std::int32_t id);
void HideGuiButton(ZCGuiTree& tree, std::int32_t id);
void ShowGuiButton(ZCGuiTree& tree, std::int32_t id);

// The layout value forms.
bool GuiBool(const char* text);
std::int32_t GuiInt(const char* text);
float GuiFloat(const char* text);

} // namespace ZOR
