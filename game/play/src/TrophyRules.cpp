/*
 * Decides which trophies to look at again when the player's progress changes, and with which
 * value. A table ties a profile counter to its trophies, and a second group works on values the
 * host counts over the packs. Nothing here compares a value with a threshold: each trophy name
 * goes with the current value to the caller's check, which decides what follows.
 */
#include "play/TrophyRules.h"

#include "play/GameplayHost.h"

#include <cstring>

namespace
{

// The array holds at most three trophy names, because CheckAll stops only at the null entry and
// needs the fourth place for it.
struct CounterRule
{
    const char* counter;
    const char* trophies[4]; // null-terminated
};

constexpr CounterRule kCounterRules[] = {
    {"player_joker_counter", {"trophy_joker_01", "trophy_joker_02", "trophy_joker_03", nullptr}},
    {"player_shuffle_counter",
     {"trophy_reshuffle_01", "trophy_reshuffle_02", "trophy_reshuffle_03", nullptr}},
    {"player_slots_amount", {"trophy_slots", nullptr}},
    {"player_strike_counter_max",
     {"trophy_scores_max_01", "trophy_scores_max_02", "trophy_scores_max_03", nullptr}},
    {"player_money", {"trophy_scores_01", "trophy_scores_02", "trophy_scores_03", nullptr}},
    {"player_undo_bought", {"trophy_mulligan", nullptr}},
};

void CheckAll(const char* const* trophies, const ZOR::TrophyValue& value, const gcTrophyCheck& check)
{
    for (; *trophies != nullptr; ++trophies)
        check(*trophies, value);
}

void CheckCounter(const gcGameplayHost& host, const CounterRule& rule, const gcTrophyCheck& check)
{
    // The counter is read from the host once, so the trophies of one rule are all checked against
    // the same value.
    CheckAll(rule.trophies, ZOR::TrophyValue::Int(host.GetProfileValue(rule.counter)), check);
}

} // namespace

void CheckTrophiesOfCounter(const gcGameplayHost& host, const char* counter, const gcTrophyCheck& check)
{
    if (counter == nullptr)
        return;
    // Names must match exactly, and a counter outside the table checks nothing. For example,
    // "player_slots_amount" leads to a single check, for "trophy_slots".
    for (const CounterRule& rule : kCounterRules)
        if (std::strcmp(counter, rule.counter) == 0)
        {
            CheckCounter(host, rule, check);
            return;
        }
}

void CheckTrophiesOfPacks(const gcGameplayHost& host, const gcTrophyCheck& check)
{
    static const char* const kNormal[] = {"trophy_packs_normalmode_01", "trophy_packs_normalmode_02",
                                          "trophy_packs_normalmode_03", nullptr};
    static const char* const kHard[] = {"trophy_packs_hardmode_01", "trophy_packs_hardmode_02",
                                        "trophy_packs_hardmode_03", nullptr};
    static const char* const kFullNormal[] = {"trophy_packs_max_normalmode_01",
                                              "trophy_packs_max_normalmode_02",
                                              "trophy_packs_max_normalmode_03", nullptr};
    static const char* const kFullHard[] = {"trophy_packs_max_hardmode_01", "trophy_packs_max_hardmode_02",
                                            "trophy_packs_max_hardmode_03", nullptr};
    static const char* const kAllNormal[] = {"trophy_levels_all_normalmode", nullptr};
    static const char* const kAllHard[] = {"trophy_levels_all_hardmode", nullptr};
    // The flag given to the host must agree with the list: false goes with the normal mode names,
    // true with the hard mode ones. The last two lists carry a Bool, the others an Int.
    CheckAll(kNormal, ZOR::TrophyValue::Int(host.CountPacksWithScore(300, false)), check);
    CheckAll(kHard, ZOR::TrophyValue::Int(host.CountPacksWithScore(300, true)), check);
    CheckAll(kFullNormal, ZOR::TrophyValue::Int(host.CountFullPacks(false)), check);
    CheckAll(kFullHard, ZOR::TrophyValue::Int(host.CountFullPacks(true)), check);
    CheckAll(kAllNormal, ZOR::TrophyValue::Bool(host.AllPacksReachTarget(false)), check);
    CheckAll(kAllHard, ZOR::TrophyValue::Bool(host.AllPacksReachTarget(true)), check);
}

void ForEachTrophyRule(const gcGameplayHost& host, const gcTrophyCheck& check)
{
    for (const CounterRule& rule : kCounterRules)
        CheckCounter(host, rule, check);
    CheckTrophiesOfPacks(host, check);
}
