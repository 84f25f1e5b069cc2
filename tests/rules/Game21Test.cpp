#include <gmock/gmock.h>

#include "tests/rules/RulesFixture.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Game21Test : public RulesTest {
protected:
    // A duel in progress: the player holds `hand` and stands to win.
    void Deal(std::vector<int> hand) {
        gm.Game21 = true;
        gm.Game21Win = true;
        gm.Game21PlayerCards = std::move(hand);
        gm.Game21EnemyCards.clear();
    }
    // The dealer's deck: cards min to maxExclusive - 1, as the last player's draw left it.
    void DealerDeck(int min, int maxExclusive) {
        gm.Game21MinCardNum = min;
        gm.Game21MaxCardNum = maxExclusive;
    }
};

TEST_F(Game21Test, PlayerDrawSetsTheRangeAndBusts) {
    struct Case {
        const char* step;
        int card;
        bool win;
    };
    // 57;303 deals only 3s, 57;202 only 2s.
    const Case cases[] = {{"57;303", 3, false}, {"57;202", 2, true}};
    for (const auto& c : cases) {
        Deal({10, 9});
        Apply(c.step);
        EXPECT_THAT(gm.Game21PlayerCards, ElementsAre(10, 9, c.card)) << c.step;
        EXPECT_EQ(gm.Game21Win, c.win) << c.step;
        EXPECT_EQ(gm.Game21MinCardNum, c.card);
        EXPECT_EQ(gm.Game21MaxCardNum, c.card + 1);
    }
}

TEST_F(Game21Test, DrawsComeFromTheGamesRandomSource) {
    for (std::uint64_t seed : {1u, 2u, 3u, 42u}) {
        game.random.Seed(seed);
        Random expected(seed);
        Deal({});
        Apply("57;211");  // values 2 to 11
        EXPECT_EQ(gm.Game21MinCardNum, 2);
        EXPECT_EQ(gm.Game21MaxCardNum, 12);
        EXPECT_THAT(gm.Game21PlayerCards, ElementsAre(expected.Range(2, 12))) << seed;
    }
}

TEST_F(Game21Test, NoValueComesMoreThanFourTimes) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        game.random.Seed(seed);
        // The player's own four 2s leave only 3.
        Deal({2, 2, 2, 2});
        Apply("57;203");
        EXPECT_EQ(gm.Game21PlayerCards.back(), 3);
        // The dealer counts both hands: with three 4s held by the player, one 4 is left.
        Deal({4, 4, 4, 9});
        DealerDeck(4, 6);
        Apply("57;0");
        EXPECT_LE(std::count(gm.Game21EnemyCards.begin(), gm.Game21EnemyCards.end(), 4), 1);
    }
    EXPECT_THAT(Messages(game.log), IsEmpty());
}

TEST_F(Game21Test, DealerDrawsToThePlayersScoreAndWinsTies) {
    struct Case {
        int card;
        std::vector<int> dealer;
        bool win;
    };
    // The player stands on 10 + 9 = 19.
    const Case cases[] = {
        {19, {19}, false},        // reaches 19: the tie goes to the dealer
        {10, {10, 10}, false},    // 20
        {7, {7, 7, 7}, false},    // 21
        {11, {11, 11}, true},     // 22: dealer bust
        {6, {6, 6, 6, 6}, true},  // 24
    };
    for (const auto& c : cases) {
        Deal({10, 9});
        DealerDeck(c.card, c.card + 1);
        Apply("57;0");
        EXPECT_EQ(gm.Game21EnemyCards, c.dealer) << c.card;
        EXPECT_EQ(gm.Game21Win, c.win) << c.card;
        EXPECT_EQ(Check("58;0"), c.win);
        EXPECT_EQ(Check("59;0"), !c.win);
    }
}

TEST_F(Game21Test, DealerBustKeepsAnEarlierPlayerBust) {
    Deal({10, 9});
    Apply("57;303");  // 22: lost
    DealerDeck(11, 12);
    Apply("57;-5");  // any x <= 0 is the dealer's play
    EXPECT_THAT(gm.Game21EnemyCards, ElementsAre(11, 11));
    EXPECT_FALSE(gm.Game21Win);
}

TEST_F(Game21Test, UsedUpRangeEndsThePlayersDraw) {
    Deal({3, 3, 3, 3});
    Apply("57;303");
    EXPECT_THAT(gm.Game21PlayerCards, ElementsAre(3, 3, 3, 3));
    EXPECT_TRUE(gm.Game21Win);
    EXPECT_THAT(Messages(game.log),
                ElementsAre("Effect 57 (STAT_GAME_21_ADD_CARD): every card in 3..3 from argument 303 already has 4 copies in "
                            "the player's hand; the step does nothing"));

    game.log.Clear();
    Apply("57;1000");  // lowest card 10, highest 0
    EXPECT_THAT(gm.Game21PlayerCards, ElementsAre(3, 3, 3, 3));
    EXPECT_THAT(Messages(game.log), ElementsAre(HasSubstr("card range 10..0 from argument 1000 is empty")));
}

TEST_F(Game21Test, UsedUpRangeEndsTheDealersPlay) {
    // Three 5s for the player leave one for the dealer, who is then still below 15.
    Deal({5, 5, 5});
    DealerDeck(5, 6);
    Apply("57;0");
    EXPECT_THAT(gm.Game21EnemyCards, ElementsAre(5));
    EXPECT_TRUE(gm.Game21Win);  // a dealer who could not reach the player's score has not won
    EXPECT_THAT(Messages(game.log), ElementsAre("Effect 57 (STAT_GAME_21_ADD_CARD): every card in 5..5 already has 4 copies "
                                                "in the two hands, so the dealer stops drawing; the step does nothing"));

    // Before any player draw the range is empty.
    game.log.Clear();
    Deal({});
    DealerDeck(0, 0);
    Apply("57;0");
    EXPECT_THAT(gm.Game21EnemyCards, IsEmpty());
    EXPECT_THAT(Messages(game.log), ElementsAre(HasSubstr("card range 0..-1 is empty")));
}

TEST_F(Game21Test, ZeroOrNegativeCardsStopTheDealer) {
    Deal({10, 9});
    Apply("57;2");  // the range of this draw is 0..2
    ASSERT_EQ(gm.Game21PlayerCards.size(), 3u);
    game.log.Clear();
    Apply("57;0");
    EXPECT_THAT(gm.Game21EnemyCards, IsEmpty());
    EXPECT_TRUE(gm.Game21Win);
    EXPECT_THAT(Messages(game.log),
                ElementsAre("Effect 57 (STAT_GAME_21_ADD_CARD): the dealer's card range 0..2 holds zero or negative values, so "
                            "the dealer does not draw; the step does nothing"));
}

}  // namespace
}  // namespace qm::testing
