#pragma once

// Shared pieces of the heads-up-display tests: a host with a profile and a level dictionary
// that records the commands it is sent, and layouts built from text.

#include "core/Plist.h"
#include "core/PropertyMap.h"
#include "play/HUDHost.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hudtest
{

class FakeHUDHost : public gcHUDHost
{
public:
    void HandleCommand(const std::string& command) override { commands.push_back(command); }
    const ZOR::ZCProperty* ResolveLink(const std::string& link) override
    {
        ++linkQueries;
        const auto found = links.find(link);
        return found != links.end() ? &found->second : nullptr;
    }
    const ZOR::gPlist* GetProfileValues() const override { return &profile; }
    const ZOR::gPlist* GetLevelValues() const override { return &level; }

    ZOR::gPlist profile;
    ZOR::gPlist level;
    std::map<std::string, ZOR::ZCProperty> links;
    std::vector<std::string> commands;
    int linkQueries = 0;
};

inline std::unique_ptr<pugi::xml_document> ParseXml(const char* text)
{
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_string(text);
    EXPECT_TRUE(result) << result.description();
    return document;
}

} // namespace hudtest
