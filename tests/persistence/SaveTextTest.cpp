// The compact save texts: golden texts from the format's own examples, the readers' handling of
// texts that do not follow the form, and a round trip of random records.
#include "game/persistence/SaveText.h"

#include <random>

#include <gtest/gtest.h>

namespace qm {
namespace {

const DateTime kWhen{2024, 5, 17, 9, 30, 0};
// The same moment as kWhen in the form the writer uses. The two must be changed together, or every
// golden text stops matching.
const std::string kDate = "2024-05-17 09:30:00";

// A new game with three characteristics, saved in chapter 1 outside an event.
const std::string kNewGame = "0;0;0$@$@$@$@$@$@$@$0$1$0$False$False$@$@$@$0$@$@$@$@$@$0$@$1#1#" + kDate + "#True#False$0$@$@$@$0$@$@$@";

GameManager Chapter1() {
    GameManager gm;
    gm.ChapterNum = 1;
    return gm;
}

// The field separator positions of a game text, so a test can replace one field.
std::string WithField(const std::string& text, int field, const std::string& value, char sep = '$') {
    // Splits the text at each separator, replaces one piece and joins them again. Empty pieces are
    // kept, so field numbers stay those of the text, counted from 0. A number past the end throws
    // from at(). Snapshot texts need '^' as the separator.
    std::vector<std::string> pieces;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            pieces.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field has no separator behind it, so the loop leaves it in `cur`.
    pieces.push_back(cur);
    pieces.at(static_cast<std::size_t>(field)) = value;
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) out += (i ? std::string(1, sep) : "") + pieces[i];
    return out;
}

// [SECTION] Golden texts

TEST(SaveTextGolden, NewGameWithThreeCharacteristics) {
    NodesV2 n;
    n.Parameters = {0, 0, 0};
    std::string text = SaveMobGame(n, true, Chapter1(), kWhen);
    EXPECT_EQ(text, kNewGame);
    EXPECT_TRUE(text.starts_with("0;0;0$@$@$"));
    EXPECT_TRUE(text.ends_with("$0$@$@$@"));

    NodesV2 back;
    ASSERT_TRUE(LoadMobGame(back, text, true));
    EXPECT_EQ(back.Parameters, (std::vector<int>{0, 0, 0}));
    ASSERT_TRUE(back.SavesData);
    // The fourth value, FlagEnd, is true because the record's last path, 1, is not among its
    // opened paths, which are empty here. The fifth follows GameProcess, which is off.
    EXPECT_EQ(*back.SavesData, NodesSaveDataV1(1, 1, kWhen, true, false));
}

TEST(SaveTextGolden, InProgressStateWithEmptyListsKeepsTwoEmptyTexts) {
    NodesV2 n;
    n.Parameters = {0, 0, 0};
    n.FlagProgressData = {"57", "0", "0", "0", "2", "1", "", ""};
    GameManager gm = Chapter1();
    gm.GameProcess = true;
    std::string text = SaveMobGame(n, true, gm, kWhen);
    // Eight entries are joined by semicolons, and the last two are empty, hence the two semicolons
    // at the end. Reading must give back eight entries, not six.
    EXPECT_NE(text.find("$57;0;0;0;2;1;;$"), std::string::npos) << text;
    EXPECT_NE(text.find("#True#True$"), std::string::npos) << "summary records the event chain";

    NodesV2 back;
    ASSERT_TRUE(LoadMobGame(back, text, true));
    EXPECT_EQ(back.FlagProgressData, n.FlagProgressData);
    EXPECT_TRUE(back.SavesData->FlagProcess);
}

TEST(SaveTextGolden, TwoSnapshotsAreJoinedByPercentAndEndWithAt) {
    NodesV2 snap1, snap3;
    snap1.Parameters = {1};
    snap3.Parameters = {3};
    snap3.LastPath = 3;
    NodesV2 n;
    n.Parameters = {0};
    n.OpenedPaths = {1, 3};
    n.PathData.set(1, snap1);
    n.PathData.set(3, snap3);
    GameManager gm = Chapter1();
    std::string text = SaveMobGame(n, true, gm, kWhen);

    // The second argument false writes the snapshot form, which separates its fields by '^'
    // instead of '$', so a snapshot can sit inside one field of the outer text.
    std::string s1 = SaveMobGame(snap1, false, gm, kWhen);
    std::string s3 = SaveMobGame(snap3, false, gm, kWhen);
    EXPECT_EQ(s1, "1^@^@^@^@^@^@^@^0^1^0^False^False^@^@^@^0^@^@^@^@^@^0^@^1#1#" + kDate + "#True#False^0^@^@^@^0^@^@^@");
    EXPECT_TRUE(s3.ends_with("^@"));
    // Each snapshot is its path number, an exclamation mark and its text, and the pairs are joined
    // by a percent sign in the order of the map.
    EXPECT_TRUE(text.ends_with("$1!" + s1 + "%3!" + s3)) << text;

    NodesV2 back;
    ASSERT_TRUE(LoadMobGame(back, text, true));
    ASSERT_EQ(back.PathData.size(), 2u);
    EXPECT_EQ(back.PathData.begin()->first, 1);
    EXPECT_EQ(back.PathData.find(3)->Parameters, (std::vector<int>{3}));
    EXPECT_EQ(back.PathData.find(3)->SavesData->LastPath, 3);
    // A snapshot's own path fields are written, so its summary says the path was not opened.
    EXPECT_TRUE(back.PathData.find(3)->SavesData->FlagEnd);
    // The outer record's last path is 1 and path 1 is among its opened paths, so its flag is
    // false, unlike that of the snapshot.
    EXPECT_FALSE(back.SavesData->FlagEnd);
}

TEST(SaveTextGolden, SummaryForms) {
    // The parts are chapter, last path, date, FlagEnd and FlagProcess. The cases cover three date
    // forms, with 9:30 PM becoming 21:30, and show that upper or lower case does not matter in the
    // flags.
    struct Case {
        std::string summary;
        NodesSaveDataV1 expected;
    };
    const Case cases[] = {
        // Older texts have four parts: never saved inside an event chain.
        {"2#4#" + kDate + "#False", {2, 4, kWhen, false, false}},
        {"-1#4#17.05.2024 09:30:00#True#True", {-1, 4, kWhen, true, true}},
        {"3#2#5/17/2024 9:30:00 AM#false#TRUE", {3, 2, kWhen, false, true}},
        {"3#2#5/17/2024 9:30:00 PM#False#False", {3, 2, DateTime{2024, 5, 17, 21, 30, 0}, false, false}},
    };
    for (const auto& c : cases) {
        NodesV2 back;
        ASSERT_TRUE(LoadMobGame(back, WithField(kNewGame, 24, c.summary), true)) << c.summary;
        EXPECT_EQ(*back.SavesData, c.expected) << c.summary;
    }
}

TEST(SaveTextGolden, DeathTextArgumentOf150CarriesIntoTheKey) {
    NodesV2 back;
    // The key and its argument are packed into one number as key * 100 + argument, so 450 reads as
    // key 4 and argument 50.
    ASSERT_TRUE(LoadMobGame(back, WithField(kNewGame, 20, "2#450"), true));
    const NewStatScript* step = back.NewDeathTextNums.find(2);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Key, 4);
    EXPECT_EQ(step->Value, (std::vector<int>{50}));

    // Written from a step with Key 3 and argument 150: the same text.
    NodesV2 n;
    n.Parameters = {0, 0, 0};
    n.NewDeathTextNums.set(2, NewStatScript(3, {150}));
    // 3 * 100 + 150 is 450 as well. An argument of 100 or more therefore does not come back as it
    // was, which is why the random records below keep to 0..99.
    EXPECT_EQ(SaveMobGame(n, true, Chapter1(), kWhen), WithField(kNewGame, 20, "2#450"));
}

TEST(SaveTextGolden, PackedFieldsAndMaps) {
    NodesV2 n;
    n.Parameters = {10, -3};
    n.StatsProgress = {{1, 2}, {3, 4}};
    n.EventNumChangeWhenCharacteristicX[1] = {{7, 5}, {1, 12}};
    n.EventNumChangeWhenCharacteristicX[2];  // an empty inner map: the key alone
    n.HeroNewDescription[4] = {1, 2};
    n.HeroNewDescription[5];
    std::string text = SaveMobGame(n, true, Chapter1(), kWhen);
    EXPECT_NE(text.find("$1#2;3#4$"), std::string::npos);
    // An inner pair is packed as value * 1000 + key: key 7 with value 5 gives 5007, and key 1 with
    // value 12 gives 12001. The outer key 2 has nothing behind it, yet must still be there after
    // reading.
    EXPECT_NE(text.find("$1#5007#12001;2$"), std::string::npos);
    EXPECT_NE(text.find("$4#1#2;5$"), std::string::npos);

    NodesV2 back;
    ASSERT_TRUE(LoadMobGame(back, text, true));
    EXPECT_EQ(back.EventNumChangeWhenCharacteristicX, n.EventNumChangeWhenCharacteristicX);
    EXPECT_EQ(back.HeroNewDescription, n.HeroNewDescription);
}

TEST(SaveTextGolden, MusicComesFromTheGameStateAndDeathPairsAreNotStored) {
    NodesV2 n;
    n.Parameters = {0, 0, 0};
    n.Music = {9};
    n.DeathTextNums.set(1, StatScript(2, 3));
    GameManager gm = Chapter1();
    gm.MusicTracks = {2, 5};
    std::string text = SaveMobGame(n, true, gm, kWhen);
    // The record's own track 9 and its death pair leave no trace: the text differs from a plain
    // new game only in field 28, which holds the tracks of the game state.
    EXPECT_EQ(text, WithField(kNewGame, 28, "2;5"));
    NodesV2 back;
    ASSERT_TRUE(LoadMobGame(back, text, true));
    EXPECT_EQ(back.Music, (std::vector<int>{2, 5}));
    EXPECT_TRUE(back.DeathTextNums.empty());
}

TEST(SaveTextGolden, AtFieldsLeaveTheTargetAsTheControllerLeftIt) {
    // The reader does not reset its target. A field written as "@" keeps whatever the target held,
    // so a caller that wants an empty record has to clear it first.
    NodesV2 target;
    target.DieCount = 7;  // a scalar written as "@" is skipped too
    ASSERT_TRUE(LoadMobGame(target, WithField(kNewGame, 8, "@"), true));
    EXPECT_EQ(target.DieCount, 7);
}

TEST(SaveTextGolden, NewProfile) {
    NodesDataV1 p;
    p.ShowResults = p.WeatherEffects = p.FonAnimations = true;
    p.MusicVolume = p.SoundVolume = 0.5f;
    p.Language = "en_US";
    EXPECT_EQ(SaveMobData(p, false), "@$@$True$0$0.5$0.5$en_US$True$@$0$0$True$0$@");

    NodesDataV1 back;
    // Starts as the opposite of the stored flag, so the check at the end shows that the reader
    // really set it.
    bool reserved = true;
    ASSERT_TRUE(LoadMobData(back, reserved, "@$@$True$0$0.5$0.5$en_US$True$@$0$0$True$0$@"));
    EXPECT_EQ(back, p);
    EXPECT_FALSE(reserved);
}

TEST(SaveTextGolden, ProfilePieceContainingAtIsSkippedWhole) {
    NodesDataV1 back;
    // The first field reads "1;2@". Because of the "@" in it the numbers before it are not used
    // either, and the title 99 stays.
    back.Titles = {99};  // what the controller left
    bool reserved = false;
    ASSERT_TRUE(LoadMobData(back, reserved, "1;2@$3$True$0$0.25$1$de_DE$False$4$5$1$False$2$1#4#5;2"));
    EXPECT_EQ(back.Titles, (std::vector<int>{99}));
    EXPECT_EQ(back.OpenedResults, (std::vector<int>{3}));
    EXPECT_EQ(back.MusicVolume, 0.25f);
    EXPECT_EQ(back.Language, "de_DE");
    EXPECT_TRUE(reserved);
    EXPECT_EQ(back.FontNum, 2);
    // In "1#4#5;2" key 1 has the list 4, 5 and key 2 stands alone with an empty list.
    EXPECT_EQ(back.RandomDataProgress.find(1)->size(), 2u);
}

TEST(SaveTextGolden, ProfileFieldsMissingAtTheEndKeepTheirValues) {
    NodesDataV1 back;
    back.FontNum = 3;
    back.FonAnimations = true;
    bool reserved = false;
    // The text ends with field 6, the language, so the later fields, among them the font and the
    // background animations, keep the values set above.
    ASSERT_TRUE(LoadMobData(back, reserved, "1$@$False$2$0,75$0.5$ru_RU"));
    EXPECT_EQ(back.MusicVolume, 0.75f) << "a comma written by another culture still reads";
    EXPECT_EQ(back.FontNum, 3);
    EXPECT_TRUE(back.FonAnimations);
}

// [SECTION] Texts that do not follow the form

TEST(SaveTextErrors, GameTextsNameTheFieldAndLeaveTheRecordAlone) {
    // A well-formed snapshot, which the PathData cases below cut or alter so that the error has to
    // be found inside the nested text.
    const std::string snap = SaveMobGame(NodesV2(), false, Chapter1(), kWhen);
    struct Case {
        std::string text;
        std::string where;
    };
    // `where` names the field by number and name, and for an error inside a snapshot the path
    // comes first, as in "PathData[2] field 4 (Skills)". It stays empty when the text as a whole
    // is unusable, being cut in half or empty. The long number in field 20 does not fit an int and
    // must be refused, not wrapped.
    const Case cases[] = {
        {WithField(kNewGame, 3, "5;x"), "field 3 (Items)"},
        {WithField(kNewGame, 0, "1;;2"), "field 0 (Parameters)"},
        {WithField(kNewGame, 9, "one"), "field 9 (LastPath)"},
        {WithField(kNewGame, 11, "Yes"), "field 11 (Immortal)"},
        {WithField(kNewGame, 7, "5"), "field 7 (StatsProgress)"},
        {WithField(kNewGame, 20, "1#99999999999999"), "field 20 (NewDeathTextNums)"},
        {WithField(kNewGame, 24, "1#1#" + kDate), "field 24 (SavesData)"},
        {WithField(kNewGame, 24, "1#1#yesterday#True"), "field 24 (SavesData)"},
        {WithField(kNewGame, 32, "1"), "field 32 (PathData)"},
        {WithField(kNewGame, 32, "1!" + snap + "%"), "field 32 (PathData)"},
        {WithField(kNewGame, 32, "2!" + snap.substr(0, snap.size() / 2)), "PathData[2]"},
        {WithField(kNewGame, 32, "2!" + WithField(snap, 4, "z", '^')), "PathData[2] field 4 (Skills)"},
        {kNewGame.substr(0, kNewGame.size() / 2), ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        NodesV2 target;
        // An item that none of the texts contain. Some cases fail only at field 32, after all the
        // others were readable, so its survival shows that results are not written to the target
        // one by one.
        target.Items = {42};
        const NodesV2 before = target;
        SaveTextError error;
        EXPECT_FALSE(LoadMobGame(target, c.text, true, &error)) << c.text;
        EXPECT_EQ(error.where, c.where) << error.Describe();
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(target, before) << "a failed read must not half-fill the record";
    }
}

TEST(SaveTextErrors, ASnapshotTextHoldsNoSnapshots) {
    std::string snap = SaveMobGame(NodesV2(), false, Chapter1(), kWhen);
    NodesV2 target;
    // With false the reader expects a snapshot, whose field 32 has to stay empty. Nesting
    // therefore ends at one level, whatever the text says.
    EXPECT_FALSE(LoadMobGame(target, WithField(snap, 32, "1!x", '^'), false));
}

TEST(SaveTextErrors, ProfileTexts) {
    struct Case {
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        {"x$@$True", "field 0 (Titles)"},
        {"@$@$True$0$loud$0.5$en_US", "field 4 (MusicVolume)"},
        {"@$@$maybe", "field 2 (ShowResults)"},
        {"@$@$True$0$0.5$0.5$en_US$True$@$0$0$True$0$1#x", "field 13 (RandomDataProgress)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        NodesDataV1 target;
        target.Language = "fr_FR";
        bool reserved = true;
        SaveTextError error;
        EXPECT_FALSE(LoadMobData(target, reserved, c.text, &error)) << c.text;
        EXPECT_EQ(error.where, c.where) << error.Describe();
        // In the last full case the language reads well as "en_US" and the error comes only in
        // field 13. The target must still hold "fr_FR", so nothing may be handed over before the
        // whole text has been read.
        EXPECT_EQ(target.Language, "fr_FR");
        EXPECT_TRUE(reserved);
    }
}

// [SECTION] Writing never produces a text its reader rejects

TEST(SaveTextWriter, FreeTextsCannotShiftFields) {
    NodesV2 n;
    n.Parameters = {0};
    n.FlagProgressData = {"%@"};  // cleaned to nothing: written as the empty list
    NodesV2 back;
    ASSERT_TRUE(LoadMobGame(back, SaveMobGame(n, true, Chapter1(), kWhen), true));
    EXPECT_TRUE(back.FlagProgressData.empty());

    // '$' and ';' separate fields and list entries, so they are removed from free texts: "1$2"
    // becomes "12" and "3;4#5" becomes "34#5". The '#' may stay, and the empty last entry
    // survives.
    n.FlagProgressData = {"1$2", "3;4#5", ""};
    ASSERT_TRUE(LoadMobGame(back, SaveMobGame(n, true, Chapter1(), kWhen), true));
    EXPECT_EQ(back.FlagProgressData, (std::vector<std::string>{"12", "34#5", ""}));

    NodesDataV1 p;
    p.Language = "";
    NodesDataV1 pb;
    bool reserved = false;
    ASSERT_TRUE(LoadMobData(pb, reserved, SaveMobData(p, true)));
    // An empty language is written as "en_US", so the field is never blank.
    EXPECT_EQ(pb.Language, "en_US");
    EXPECT_TRUE(reserved) << "an empty language must not shift the later fields";
}

// [SECTION] Round trip of random records within the format's ranges

class RecordGen {
public:
    // The tests pass fixed seeds, so a failing trial comes up again on the next run.
    explicit RecordGen(unsigned seed) : _rng(seed) {}

    // Both ends are included, so Int(0, 1) gives 0 or 1 and an upper limit such as 999 really
    // occurs.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    bool Bool() { return Int(0, 1) == 1; }
    std::vector<int> List(int maxSize = 6) {
        std::vector<int> v(static_cast<std::size_t>(Int(0, maxSize)));
        for (int& x : v) x = Int(-50, 5000);
        return v;
    }
    OrderedMap<int, int> Map() {
        OrderedMap<int, int> m;
        // A key may be drawn twice and then replaces the earlier value, so the map can be smaller
        // than the number of draws.
        for (int i = Int(0, 4); i > 0; --i) m.set(Int(-20, 200), Int(-1000, 1000));
        return m;
    }

    // Values stay within what the format can store, because a value outside would come back
    // changed and fail the round trip. Snapshots are made by calling this again with false, so
    // they never contain snapshots themselves.
    NodesV2 Record(bool withSnapshots) {
        NodesV2 n;
        n.Parameters = List(8);
        n.OpenedPaths = List();
        n.Characters = List();
        n.Items = List();
        n.Skills = List();
        n.OpenedResults = List(20);
        n.FinishedRandomEvents = List();
        n.MapActiveBuildings = List();
        n.VisibleParameters = List();
        n.StatsProgress = Map();
        n.DieCount = Int(0, 100);
        n.LastPath = Int(0, 40);
        n.CurrentMapNum = Int(0, 9);
        n.Immortal = Bool();
        n.RoadEventsActive = Bool();
        n.HeroChange = Map();
        n.HeroMapFigure = Int(-5, 30);
        n.HeroMapFigureOld = Int(-5, 30);
        n.MapRandomEventTypeNum = Map();
        n.OpenedGates = List();
        n.PathStartEventChange = Map();
        // Death texts: Key not negative, one argument 0..99 (only that one is stored).
        for (int i = Int(0, 3); i > 0; --i) n.NewDeathTextNums.set(Int(1, 20), NewStatScript(Int(0, 99), {Int(0, 99)}));
        // Inner keys 0..999, inner values not negative.
        for (int i = Int(0, 3); i > 0; --i) {
            // Looking up the key already creates the inner map. When the loop below draws no pairs
            // it stays empty, which covers the case of an outer key stored alone.
            auto& inner = n.EventNumChangeWhenCharacteristicX[Int(1, 10)];
            // The largest packed number is 2000000 * 1000 + 999 = 2000000999, just under the
            // 32-bit limit of 2147483647. A wider range would overflow.
            for (int j = Int(0, 3); j > 0; --j) inner.set(Int(0, 999), Int(0, 2000000));
        }
        n.NewMapPath = Int(0, 30);
        for (int i = Int(0, 3); i > 0; --i) n.HeroNewDescription[Int(0, 50)] = List(3);
        for (int i = Int(0, 3); i > 0; --i) n.HeroKnown.set(Int(0, 50), Int(0, 1));
        if (Bool()) {
            // Eight entries as in a running event, the last two empty unless filled below with '#'
            // lists, which use the one separator that free texts may contain.
            n.FlagProgressData = {std::to_string(Int(1, 999)), "0", std::to_string(Int(0, 3)), "0", "1", "2", "", ""};
            if (Bool()) n.FlagProgressData[6] = "4#7";
            if (Bool()) n.FlagProgressData[7] = "1#2#3";
        }
        n.Music = List(3);
        n.CurrentFonNum = Int(0, 60);
        n.NewOpenedPaths = List();
        n.NewClosedPaths = List();
        if (withSnapshots)
            for (int i = Int(0, 4); i > 0; --i) n.PathData.set(Int(1, 40), Record(false));
        return n;
    }

private:
    std::mt19937 _rng;
};

// What reading gives back for a record: everything but the summary (rebuilt from the game state)
// and the old death pairs (not stored).
NodesV2 Expected(const NodesV2& n, const GameManager& gm) {
    NodesV2 e = n;
    e.DeathTextNums.clear();
    bool opened = false;
    // The summary's end flag is the reverse of this: true when the last path is not among the
    // opened ones.
    for (int p : n.OpenedPaths) opened |= p == n.LastPath;
    e.SavesData = NodesSaveDataV1(gm.ChapterNum, n.LastPath, kWhen, !opened, gm.GameProcess);
    // The writer builds each snapshot's summary from the same game state, so the snapshots need
    // the same treatment, but with their own last and opened paths.
    for (auto& [path, snap] : e.PathData) snap = Expected(snap, gm);
    return e;
}

TEST(SaveTextRoundTrip, RandomRecordsSurviveWritingAndReading) {
    RecordGen gen(20240517);
    for (int trial = 0; trial < 300; ++trial) {
        NodesV2 n = gen.Record(true);
        GameManager gm;
        gm.ChapterNum = gen.Int(-1, 12);
        gm.GameProcess = gen.Bool();
        // The writer takes music from here and ignores the record's, so both must agree or the
        // comparison below would fail on the tracks.
        gm.MusicTracks = n.Music;
        for (auto& [path, snap] : n.PathData) snap.Music = n.Music;  // one game state for all

        std::string text = SaveMobGame(n, true, gm, kWhen);
        NodesV2 back;
        SaveTextError error;
        ASSERT_TRUE(LoadMobGame(back, text, true, &error)) << error.Describe() << "\n" << text;
        ASSERT_EQ(back, Expected(n, gm)) << "trial " << trial << "\n" << text;
    }
}

TEST(SaveTextRoundTrip, RandomProfilesSurviveWritingAndReading) {
    RecordGen gen(7);
    const char* languages[] = {"en_US", "ru_RU", "de_DE", "cn_CN"};
    for (int trial = 0; trial < 300; ++trial) {
        NodesDataV1 p;
        p.Titles = gen.List();
        p.OpenedResults = gen.List(20);
        p.OpenedFinals = gen.List();
        for (int i = gen.Int(0, 3); i > 0; --i) p.RandomDataProgress[gen.Int(0, 9)] = gen.List(3);
        p.ShowResults = gen.Bool();
        p.WeatherEffects = gen.Bool();
        p.FonAnimations = gen.Bool();
        p.LastTitle = gen.Int(0, 30);
        p.MusicVolume = static_cast<float>(gen.Int(0, 1000)) / 1000.0f;
        // Dividing by 997 gives fractions without a short decimal form, unlike the thousandths
        // above. They come back equal only if the writer puts out enough digits to restore the
        // exact float.
        p.SoundVolume = static_cast<float>(gen.Int(0, 1000)) / 997.0f;
        p.Language = languages[gen.Int(0, 3)];
        p.DieCount = gen.Int(0, 1000);
        p.FontNum = gen.Int(0, 3);
        bool reserved = gen.Bool();

        NodesDataV1 back;
        // Starts as the opposite of the written flag, so the check cannot pass unless the reader
        // sets it.
        bool reservedBack = !reserved;
        ASSERT_TRUE(LoadMobData(back, reservedBack, SaveMobData(p, reserved)));
        ASSERT_EQ(back, p) << SaveMobData(p, reserved);
        ASSERT_EQ(reservedBack, reserved);
    }
}

}  // namespace
}  // namespace qm
