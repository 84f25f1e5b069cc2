// The collection's texts against the book's boxes, measured with a fixed-advance font (0.5 x size
// a character): a name shrinks until its longest word fits its cell, and only a name that does not
// fit even at the smallest size is reported; descriptions and hints are measured on the page.
#include "game/book/BookTextFit.h"
#include "tests/book/BookFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Findings(const std::vector<TextOverflow>& found) {
    std::vector<std::string> out;
    for (const auto& o : found) out.push_back(o.key + " " + o.language + " " + o.box);
    return out;
}

struct BookTexts : BookFixture {};

TEST_F(BookTexts, ANameShrinksToFitItsCellAndOnlyOneThatNeverFitsIsReported) {
    // Four cells a page: a cell's name box is 147 px wide, at 24 px shrinking to 15.
    gm.LocalizeText["ITEM_15"]["en_US"] = "Abcdefghijklmnop";           // 16 letters: fits at 18 px
    gm.LocalizeText["ITEM_16"]["en_US"] = "Abcdefghijklmnopqrstuvwxy";  // 25 letters: 187 px even at 15
    std::string longHint(2000, 'a');
    for (std::size_t i = 5; i < longHint.size(); i += 6) longHint[i] = ' ';
    gm.LocalizeText["TITLE_3_HINT"]["en_US"] = longHint;
    FixedTextMeasure measure;
    BookSettings settings{4, 4};
    EXPECT_THAT(Findings(FindBookTextOverflows(gm, settings, {}, {}, measure)),
                ElementsAre("ITEM_16 en_US the book's cell", "TITLE_3_HINT en_US the book's hint"));

    Show(1);
    nodes.Items = {15, 16};
    Open(BookTabs::Items, 0);
    Frame();
    const float shrunk = book->Cells()[0]->Name->node().GetComponent<Text>()->fontSize;
    EXPECT_LE(shrunk, 18.f);
    EXPECT_GE(shrunk, 17.f) << "no smaller than it needs";
    EXPECT_EQ(book->Cells()[1]->Name->node().GetComponent<Text>()->fontSize, 15.f);
}

}  // namespace
}  // namespace qm::test
