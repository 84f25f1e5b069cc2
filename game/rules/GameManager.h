// GameManager: the state of one running game that is not saved as such: the content tables, the
// flow of the current event, chapter and checkpoint numbers, characteristic values, screen and
// input flags, music queues and the card mini-game. Plain named fields with no behaviour; every
// subsystem reads and writes them by name. What is saved lives in the progress record (NodesV2).
//
// One GameManager belongs to one Game (there are no globals), so tests can run many games at once.
// This header also fixes the rules vocabulary: the opcode numbers and the enumerations.
#pragma once

#include <string>
#include <vector>

#include "game/content/Records.h"

namespace qm {

class GameCanvas;  // the scene root; owned by the shell

enum class States { MainMenu = 0, Menu = 1, Game = 2, Map = 3, Titles = 4, Final = 5, Credits = 6, Book = 7, OpenedPaths = 8, ResetData = 9 };
enum class SaveStates { Save = 0, Load = 1 };
enum class BookTabs { Heroes = 0, Items = 1, Skills = 2, Titles = 3, Endings = 4 };
enum class MapTypes { ChapterMap = 0, MovingPointsMap = 1, ChapterMapWithSaves = 2 };
enum class GamepadType { Unknown = 0, Xbox = 1, PlayStation = 2 };

const char* MapTypeName(MapTypes type);

struct GameManager : ContentTables {
    // [SECTION] Opcodes. x and y are Value[0] and Value[1] of a step.
    static constexpr int STAT_CHARACTERISTICS_ADD = 1;
    static constexpr int STAT_ITEM_ADD = 2;
    static constexpr int STAT_ITEM_NEED = 3;
    static constexpr int STAT_ITEM_NO = 4;
    static constexpr int STAT_ITEM_REMOVE = 5;
    static constexpr int STAT_SKILL_ADD = 6;
    static constexpr int STAT_SKILL_NEED = 7;
    static constexpr int STAT_SKILL_NO = 8;
    static constexpr int STAT_TITLE_ADD = 9;
    static constexpr int STAT_SOUND_PLAY = 10;
    static constexpr int STAT_ADD_RANDOM_EVENT = 11;
    static constexpr int STAT_OPENED_PATH = 12;
    static constexpr int STAT_SKILL_REMOVE = 13;
    static constexpr int STAT_TO_MAP = 14;
    static constexpr int STAT_RESULT_KNOWN = 15;
    static constexpr int STAT_RESULT_UNKNOWN = 16;
    static constexpr int STAT_CLOSED_PATH = 17;
    static constexpr int STAT_CHARACTERISTICS_EQUALS_X = 18;
    static constexpr int STAT_STATUS_DECREASE = 19;
    static constexpr int STAT_PAUSE_BEFORE_EVENT = 20;
    static constexpr int STAT_ADD_BATTLE_EVENT = 21;
    static constexpr int STAT_STATUS_PROGRESS_HAS_X = 22;
    static constexpr int STAT_STATUS_PROGRESS_NO_X = 23;
    static constexpr int STAT_CURRENT_MAP = 24;
    static constexpr int STAT_STATUS_ADD = 25;
    static constexpr int STAT_STATUS_REMOVE = 26;
    static constexpr int STAT_IMMORTAL = 27;
    static constexpr int STAT_ROAD_EVENTS_ACTIVE = 28;
    static constexpr int STAT_CHECKPOINT = 29;
    static constexpr int STAT_EVENT_HAS_ANSWERS = 30;
    static constexpr int STAT_CHAPTER_NUM = 31;
    static constexpr int STAT_DARKNESS_BEFORE_EVENT = 32;
    static constexpr int STAT_MAP_BULDING_SHOW = 33;
    static constexpr int STAT_MAP_BULDING_HIDE = 34;
    static constexpr int STAT_CHAPTER_END = 35;
    static constexpr int STAT_CURRENT_PATH = 36;
    static constexpr int STAT_PARAMETER_SHOW = 37;
    static constexpr int STAT_HERO_CHANGE = 38;
    static constexpr int STAT_HERO_MAP_FIGURE = 39;
    static constexpr int STAT_MAP_RANDOM_EVENT_TYPE = 40;
    static constexpr int STAT_CHARACTERISTICS_MORE_X = 41;
    static constexpr int STAT_CHARACTERISTICS_LESS_X = 42;
    static constexpr int STAT_MAP_GATE_OPEN = 43;
    static constexpr int STAT_MAP_GATE_CLOSE = 44;
    static constexpr int STAT_GAME_FINAL = 45;
    static constexpr int STAT_NO_EFFECT = 46;  // accepted, changes nothing
    static constexpr int STAT_PATH_START_EVENT_CHANGE = 47;
    static constexpr int STAT_CHARACTERISTIC_RESTORED_TO_X = 48;
    static constexpr int STAT_DEATH_TEXT_NUMS = 49;
    static constexpr int STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X = 50;
    static constexpr int STAT_ANSWER_NOT_SHOW = 51;
    static constexpr int STAT_HERO_DESCRIPTION_ADD = 52;
    static constexpr int STAT_HERO_DESCRIPTION_REMOVE = 53;
    static constexpr int STAT_REMOVE_ALL_MUSIC = 54;
    static constexpr int STAT_ADD_MUSIC = 55;
    static constexpr int STAT_GAME_21 = 56;
    static constexpr int STAT_GAME_21_ADD_CARD = 57;
    static constexpr int STAT_GAME_21_IS_WIN = 58;
    static constexpr int STAT_GAME_21_IS_LOSE = 59;
    static constexpr int STAT_STATUS_PROGRESS_IS_X = 60;
    static constexpr int STAT_AUTOSAVE = 61;
    static constexpr int STAT_STATUS_PROGRESS_MORE_X = 62;
    static constexpr int STAT_STATUS_PROGRESS_LESS_X = 63;
    static constexpr int STAT_HERO_IS_KNOWN = 64;
    static constexpr int STAT_IS_HERO_KNOWN = 65;
    static constexpr int STAT_INFO_TEXT = 66;
    static constexpr int STAT_FIRST = 1;
    static constexpr int STAT_LAST = 66;

    // Opcode name ("STAT_ITEM_ADD"), "STAT_46" for the nameless one, "" outside 1..66.
    static const char* StatName(int opcode);
    // Whether the opcode is a condition (true) or an effect (false); false outside 1..66.
    static bool IsConditionStat(int opcode);
    static bool IsEffectStat(int opcode);

    // [SECTION] Other constants.
    static constexpr int SOUND_CARD_FLIP = 0;
    static constexpr int SOUND_CLICK = 1;
    static constexpr float SOUND_CARD_FLIP_VOLUME = 0.3f;
    static constexpr float SOUND_CLICK_VOLUME = 0.3f;
    std::string WEBGL_PATH_NAME;  // the game's short name, copied from the storage settings

    // [SECTION] Scene settings (copied from GameController when the scene is created).
    bool HealthRecoveryOnReset = false;
    bool ItemsAndSkillsOnInterface = false;
    MapTypes MapType = MapTypes::ChapterMap;
    bool MapOpenOnStart = false;
    float RoadRandomEventChance = 0;
    int SavesCount = 1;
    bool HasTitleHint = true;
    bool HasUIBookBtn = true;
    bool HasUIMapBtn = true;

    // [SECTION] Hero and progress.
    std::vector<int> Parameters;  // index = characteristic number - 1
    std::vector<int> OpenedPaths;
    std::vector<int> ClosedPaths;
    bool IsDeath = false;
    bool IsCheckpoint = false;
    int CheckpointEventNum = 0;
    int ChapterNum = 0;
    int CheckpointChapterNum = 0;
    int LastSaveNum = 0;
    bool AutoSave = false;

    // [SECTION] Event flow.
    int CurrentEventNum = 0;
    int PreviousEventNum = 0;
    int PreviousRandomEventNum = 0;
    std::vector<int> RandomEventNums;
    int RandomEventsType = 0;
    int RandomEventsCount = 0;
    bool BattleEvent = false;
    int BattleEventNum = 0;
    int BattleEventType = 0;
    int BattleEventCount = 0;
    std::vector<int> FinishedBattleEvents;
    std::vector<int> TestPreviousEvents;
    std::vector<int> ActiveResults;
    std::vector<int> ActiveResultsNums;
    int AswersCount = 0;
    bool AnswerBigCard = false;
    int HoveredCardNum = 0;
    bool PauseBeforeEvent = false;
    float PauseSeconds = 0;
    bool DarknessBeforeEvent = false;
    float DarknessBeforeEventTime = 0;
    float DarknessBeforeEventDelay = 0;
    bool OpenMap = false;
    int ChapterEndNum = 0;
    int GameFinalNum = 0;
    int InfoTextNum = 0;
    bool GameProcess = false;
    int CurrentFonNum = 0;
    bool TitleShow = false;

    // [SECTION] Game21.
    bool Game21 = false;
    bool Game21Win = false;
    int Game21MinCardNum = 0;
    int Game21MaxCardNum = 0;
    std::vector<int> Game21PlayerCards;
    std::vector<int> Game21EnemyCards;

    // [SECTION] Music.
    std::vector<int> MusicTracks;
    std::vector<int> NewMusicTracks;
    float TrackVolume = 0;

    // [SECTION] Screen, input and shell.
    GameCanvas* CanvasGame = nullptr;
    States GameState = States::MainMenu;
    SaveStates SaveGameState = SaveStates::Save;
    GamepadType CurrentGamepadType = GamepadType::Unknown;
    bool MenuMoving = false;
    bool MenuClosing = false;
    bool ControlBlocked = false;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    float ScreenSize = 0;
    float ScreenRatio = 0;
    float ScreenRatioX = 0;
    float ScreenRatioY = 0;
    float ScreenRatioInverted = 0;
    float ScreenRatioXInverted = 0;
    bool FullScreen = false;
    // The attract video plays on the main menu after its idle time: the player's setting, off by
    // default, or on for the run on a kiosk.
    bool ShowcaseVideo = false;
    bool AdminPanel = false;
    bool ReservedFlag = false;
};

}  // namespace qm
