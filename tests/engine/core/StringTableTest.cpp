/*
 * Checks how ZCStringTable turns a spreadsheet saved as XML into key and text pairs, and what a
 * lookup returns when nothing matches. Most tests parse a document with pugixml, hand it to Load
 * and then ask through Get or Find; the last one takes the document from ZCResourceRepository. The
 * first row with a matching key wins, so the order of rows and of loads decides the result.
 */
#include "core/StringTable.h"

#include <gtest/gtest.h>

#include "core/ResourceRepository.h"
#include "engine/core/files/FileFixtures.h"

namespace ZOR {
namespace {

// "strings.xml" as an office program saves a spreadsheet in its XML form:
// declaration, processing instruction, namespaces, document properties,
// styles, column descriptions before the rows, attributes on every level and
// cells that skip columns by index (which is not looked at).
constexpr const char* kSpreadsheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:o="urn:schemas-microsoft-com:office:office"
 xmlns:x="urn:schemas-microsoft-com:office:excel"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:html="http://www.w3.org/TR/REC-html40">
 <DocumentProperties xmlns="urn:schemas-microsoft-com:office:office">
  <Author>Localisation</Author>
  <Created>2011-03-01T10:00:00Z</Created>
  <Version>14.00</Version>
 </DocumentProperties>
 <Styles>
  <Style ss:ID="Default" ss:Name="Normal">
   <Alignment ss:Vertical="Bottom"/>
   <Font ss:FontName="Calibri" x:CharSet="204" x:Family="Swiss" ss:Size="11"/>
  </Style>
 </Styles>
 <Worksheet ss:Name="strings">
  <Table ss:ExpandedColumnCount="3" ss:ExpandedRowCount="7" x:FullColumns="1"
   x:FullRows="1" ss:DefaultRowHeight="15">
   <Column ss:Width="150"/>
   <Column ss:Width="300"/>
   <Row>
    <Cell><Data ss:Type="String">key</Data></Cell>
    <Cell><Data ss:Type="String">text</Data></Cell>
    <Cell><Data ss:Type="String">note</Data></Cell>
   </Row>
   <Row ss:AutoFitHeight="0">
    <Cell><Data ss:Type="String">title_play</Data></Cell>
    <Cell ss:StyleID="s62"><Data ss:Type="String">Играть</Data></Cell>
    <Cell><Data ss:Type="String">main menu</Data></Cell>
   </Row>
   <Row>
    <Cell><Data ss:Type="String">only_key</Data></Cell>
   </Row>
   <Row>
    <Cell><Data ss:Type="String">Title_Play</Data></Cell>
    <Cell><Data ss:Type="String">other case</Data></Cell>
   </Row>
   <Row>
    <Cell><Data ss:Type="String">title_play</Data></Cell>
    <Cell><Data ss:Type="String">second row, same key</Data></Cell>
   </Row>
   <Row>
    <Cell><Data ss:Type="Number">42</Data></Cell>
    <Cell/>
    <Cell ss:Index="3"><Data ss:Type="String">third</Data></Cell>
   </Row>
  </Table>
  <WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel">
   <Selected/>
  </WorksheetOptions>
 </Worksheet>
</Workbook>
)";

// Uses EXPECT because the fatal ASSERT macros return without a value and do not compile in a
// function that returns the document.
pugi::xml_document Parse(const char* text)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text));
    return document;
}

TEST(StringTable, LooksUpTheTextOfTheFirstRowWithTheKey)
{
    const pugi::xml_document document = Parse(kSpreadsheet);
    ZCStringTable table;
    // Zeros select the default layout, key in the first cell and text in the second, so the
    // title_play row gives "Играть" and not "main menu".
    table.Load(document, 0, 0);
    EXPECT_EQ(table.GetCount(), 6u); // the header row is an entry like any other

    // A row without a text cell gives a fixed notice, while a text cell that is present but empty
    // gives empty text. The whole key must match: title_pla is only the start of a key and comes
    // back as unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"title_play", "Играть"},              // first of two rows with the key
        {"Title_Play", "other case"},          // keys are case-sensitive
        {"only_key", "Value not loaded"},      // a row with one cell
        {"key", "text"},
        {"42", ""},                            // an empty cell
        {"missing_key", "missing_key"},        // the key itself
        {"title_pla", "title_pla"},
        {"", ""},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(table.Get(key), text) << key;

    // Kept in a variable because EXPECT_EQ compares two const char* values by address, so both
    // sides must use the same pointer.
    const char* missing = "not there";
    EXPECT_EQ(table.Find(missing), missing); // the same pointer comes back
    EXPECT_EQ(table.Get(std::string("key")), "text");
    // Both calls accept a null key, but Find returns null where Get returns empty text, so callers
    // of Find must be ready for null.
    EXPECT_EQ(table.Find(nullptr), nullptr);
    EXPECT_EQ(table.Get(static_cast<const char*>(nullptr)), "");
}

TEST(StringTable, ColumnsCanBeChosen)
{
    const pugi::xml_document document = Parse(kSpreadsheet);
    ZCStringTable table;
    // Columns count from 1: the key is in the third cell and the text in the first, which makes
    // "main menu" lead to title_play.
    table.Load(document, 3, 1);
    EXPECT_EQ(table.Get("main menu"), "title_play");
    EXPECT_EQ(table.Get("note"), "key");
    EXPECT_EQ(table.Get("third"), "42"); // cells count by position, not by ss:Index
}

TEST(StringTable, LaterLoadsAppend)
{
    ZCStringTable table;
    // The parsed document is a temporary destroyed at the end of this statement, so the lookups
    // below work only if the table keeps its own copies.
    table.Load(Parse(R"(<Workbook><Worksheet><Table>
        <Row><Cell><Data>a</Data></Cell><Cell><Data>first</Data></Cell></Row>
        </Table></Worksheet></Workbook>)"));
    table.Load(Parse(R"(<Workbook><Worksheet><Table>
        <Row><Cell><Data>a</Data></Cell><Cell><Data>second</Data></Cell></Row>
        <Row><Cell><Data>b</Data></Cell><Cell><Data>only here</Data></Cell></Row>
        </Table></Worksheet></Workbook>)"));
    // One row from the first load and two from the second: the repeated key is stored again, not
    // merged or replaced.
    EXPECT_EQ(table.GetCount(), 3u);
    EXPECT_EQ(table.Get("a"), "first");
    EXPECT_EQ(table.Get("b"), "only here");
}

TEST(StringTable, DocumentsWithoutTheSpreadsheetLoadNothing)
{
    // The last document has a row but no Workbook around it. If that row were loaded, the count
    // would be 1 and "k" would give the notice for a missing text cell.
    const char* documents[] = {
        "<other/>",
        "<Workbook/>",
        "<Workbook><Worksheet/></Workbook>",
        "<Workbook><Worksheet><Table/></Worksheet></Workbook>",
        "<Workbook><Worksheet><Table><Column/></Table></Worksheet></Workbook>",
        "<Worksheet><Table><Row><Cell><Data>k</Data></Cell></Row></Table></Worksheet>",
    };
    for (const char* text : documents) {
        ZCStringTable table;
        table.Load(Parse(text));
        EXPECT_EQ(table.GetCount(), 0u) << text;
        EXPECT_EQ(table.Get("k"), "k") << text;
    }
}

TEST(StringTable, LoadsThroughTheRepository)
{
    test::TempFolder temp;
    temp.Write("data/en/strings.xml", kSpreadsheet);
    ZCResourceRepository repo(temp.Root());
    ASSERT_EQ(repo.AddGroup("data/en"), 1);
    pugi::xml_document* document = repo.AcquireXml("strings.xml");
    ASSERT_NE(document, nullptr);
    ZCStringTable table;
    table.Load(*document);
    // Released before the lookup, so the text must come from the table and not from the
    // repository's document.
    repo.ReleaseObject(document);
    EXPECT_EQ(table.Get("title_play"), "Играть");
}

} // namespace
} // namespace ZOR
