// Arbitrary bytes as a widget layout: the tree is built from the document's
// root element (and from a named part of it), walked, localised, laid out in
// layers and torn down. No renderer or repository: the builders, the common
// keys and the tree's own bookkeeping are what is exercised.

#include "FuzzSupport.h"

#include "core/StringTable.h"
#include "presentation/GuiBuilder.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
    {
        return 0;
    }
    const pugi::xml_node root = document.document_element();

    fuzzsupport::ScopedInput input;
    input.Get().HandleMouseMove({100, 100});

    ZOR::ZCStringTable table;
    table.Load(document);
    for (const char* name : {static_cast<const char*>(nullptr), "main"})
    {
        ZOR::ZCGuiTree tree;
        ZOR::BuildGui(tree, root, name, "fuzz.xml");
        ZOR::LocalizeGui(&tree.GetRoot(), &table);
        tree.LoadResources();
        tree.OnMouseMove();
        tree.OnMouseDown();
        tree.OnMouseUp();
        tree.Update();
        tree.SetAlpha(0.5f);
        tree.SetEnabled(false);
        tree.RebuildLayers();
        tree.Draw();
        ZOR::HideGuiButton(tree, 1);
        ZOR::ShowGuiButton(tree, 1);
        tree.FindById(1);
        tree.ReleaseResources();
    }
    return 0;
}
