#include "game/rules/Opcodes.h"

#include <climits>
#include <initializer_list>

#include <gtest/gtest.h>

namespace qm::opcodes {
namespace {

template <class Decoder>
struct Case {
    int packed;
    Decoder expected;
};

template <class Decoder>
void ExpectDecodes(const char* name, std::initializer_list<Case<Decoder>> cases) {
    for (const auto& c : cases) EXPECT_EQ(Decoder::Decode(c.packed), c.expected) << name << "::Decode(" << c.packed << ")";
}

// Content may hold negative arguments; the game has always read them with truncating division,
// so a negative argument gives negative parts rather than being floored or rejected. The extreme
// ints must decode without overflow.
TEST(OpcodeDecoders, TwoPartArgumentsSplitByTruncatingDivision) {
    ExpectDecodes<EventDraw>("EventDraw", {
                                              {305, {.eventType = 3, .count = 5}},
                                              {99, {.eventType = 0, .count = 99}},
                                              {-305, {.eventType = -3, .count = -5}},
                                              {-5, {.eventType = 0, .count = -5}},
                                              {INT_MAX, {.eventType = 21474836, .count = 47}},
                                              {INT_MIN, {.eventType = -21474836, .count = -48}},
                                          });
    ExpectDecodes<DarknessFade>("DarknessFade", {
                                                    {203, {.fadeSeconds = 2, .delaySeconds = 3}},
                                                    {5, {.fadeSeconds = 0, .delaySeconds = 5}},
                                                    {-203, {.fadeSeconds = -2, .delaySeconds = -3}},
                                                });
    ExpectDecodes<MapRoadEvents>("MapRoadEvents", {
                                                      {900, {.eventType = 9, .mapIndex = 0}},
                                                      {105, {.eventType = 1, .mapIndex = 5}},
                                                      {-105, {.eventType = -1, .mapIndex = -5}},
                                                  });
    ExpectDecodes<Game21Cards>("Game21Cards", {
                                                  {211, {.lowestCard = 2, .highestCard = 11}},
                                                  {1, {.lowestCard = 0, .highestCard = 1}},
                                                  {1299, {.lowestCard = 12, .highestCard = 99}},
                                              });
    ExpectDecodes<HeroKnownState>("HeroKnownState", {
                                                        {501, {.hero = 5, .state = 1}},
                                                        {500, {.hero = 5, .state = 0}},
                                                        {502, {.hero = 5, .state = 2}},
                                                        {-501, {.hero = -5, .state = -1}},
                                                    });
    // The thousands split: a part of up to three digits.
    ExpectDecodes<HeroPicture>("HeroPicture", {
                                                  {12003, {.hero = 12, .picture = 3}},
                                                  {999, {.hero = 0, .picture = 999}},
                                                  {1000, {.hero = 1, .picture = 0}},
                                                  {-12003, {.hero = -12, .picture = -3}},
                                                  {INT_MIN, {.hero = -2147483, .picture = -648}},
                                              });
    ExpectDecodes<HeroDescriptionPart>("HeroDescriptionPart", {
                                                                  {7002, {.hero = 7, .part = 2}},
                                                                  {-7002, {.hero = -7, .part = -2}},
                                                              });
    ExpectDecodes<PathStartEvent>("PathStartEvent", {
                                                        {12005, {.event = 12, .path = 5}},
                                                        {5, {.event = 0, .path = 5}},
                                                        {-12005, {.event = -12, .path = -5}},
                                                    });
}

// The statuses table's threshold is used when it has the status; the packed one is a count to
// reach, so its sign is dropped while the status keeps its own.
TEST(OpcodeDecoders, StatusThresholdIsNeverNegative) {
    ExpectDecodes<StatusThreshold>("StatusThreshold", {
                                                          {1205, {.status = 12, .fallbackThreshold = 5}},
                                                          {1200, {.status = 12, .fallbackThreshold = 0}},
                                                          {-1205, {.status = -12, .fallbackThreshold = 5}},
                                                          {-5, {.status = 0, .fallbackThreshold = 5}},
                                                          {INT_MIN, {.status = -21474836, .fallbackThreshold = 48}},
                                                      });
}

// Only the characteristic loses its sign; the text numbers keep theirs, and a range written
// backwards stays backwards (the death panel turns it round).
TEST(OpcodeDecoders, DeathTextRangeDropsOnlyTheCharacteristicsSign) {
    ExpectDecodes<DeathTextRange>("DeathTextRange", {
                                                        {30512, {.characteristic = 3, .firstText = 5, .lastText = 12}},
                                                        {31203, {.characteristic = 3, .firstText = 12, .lastText = 3}},
                                                        {512, {.characteristic = 0, .firstText = 5, .lastText = 12}},
                                                        {-30512, {.characteristic = 3, .firstText = -5, .lastText = -12}},
                                                        {INT_MAX, {.characteristic = 214748, .firstText = 36, .lastText = 47}},
                                                        {INT_MIN, {.characteristic = 214748, .firstText = -36, .lastText = -48}},
                                                    });
}

// The characteristic is the last digit and the value the three before it; everything above is
// the event. A negative argument still names a characteristic and an event the table may have.
TEST(OpcodeDecoders, CharacteristicJumpKeepsOnlyTheValuesSign) {
    ExpectDecodes<CharacteristicJump>("CharacteristicJump", {
                                                                {70053, {.characteristic = 3, .value = 5, .event = 7}},
                                                                {123456789, {.characteristic = 9, .value = 678, .event = 12345}},
                                                                {7, {.characteristic = 7, .value = 0, .event = 0}},
                                                                {-70053, {.characteristic = 3, .value = -5, .event = 7}},
                                                                {-70003, {.characteristic = 3, .value = 0, .event = 7}},
                                                                {INT_MIN, {.characteristic = 8, .value = -364, .event = 214748}},
                                                            });
}

}  // namespace
}  // namespace qm::opcodes
