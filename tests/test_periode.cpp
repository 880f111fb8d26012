// The period of a class summary: ISO dates read strictly, the days it
// covers, and what the teacher is told when a date is none.
#include <gtest/gtest.h>

#include "results/periode.h"

using namespace colonnix;

TEST(Periode, ReadsOnlyDaysOfTheCalendar) {
    struct Cas {
        const char* texte;
        std::optional<Jour> jour;
    };
    // 1900 is no leap year and 2000 is one: a century needs to divide by 400. "+026-01-05" has the
    // right length and dashes, so the sign itself must be refused, as a lenient number parser
    // would not do.
    const Cas cas[] = {
        {"2027-01-04", Jour{2027, 1, 4}},   {"2024-02-29", Jour{2024, 2, 29}},  {"2000-02-29", Jour{2000, 2, 29}},
        {"1900-02-29", std::nullopt},       {"2026-02-29", std::nullopt},       {"2026-04-31", std::nullopt},
        {"2026-12-31", Jour{2026, 12, 31}}, {"2026-13-01", std::nullopt},       {"2026-00-10", std::nullopt},
        {"2026-12-00", std::nullopt},       {"21/12/2026", std::nullopt},       {"2026-1-5", std::nullopt},
        {"2026-01-05 ", std::nullopt},      {"2026-01-05 10:00", std::nullopt}, {"", std::nullopt},
        {"2026-0a-05", std::nullopt},       {"+026-01-05", std::nullopt},       {"0000-01-01", std::nullopt},
    };
    // An empty optional equals only another empty one, so a refused text and a read day can't pass
    // for each other.
    for (const Cas& c : cas) EXPECT_EQ(lirejour(c.texte), c.jour) << c.texte;
}

TEST(Periode, NamesItsDaysAsATeacherReadsThem) {
    EXPECT_EQ(jourlong({2027, 1, 4}), "lundi 4 janvier 2027");
    EXPECT_EQ(jourlong({2024, 2, 29}), "jeudi 29 février 2024");
    EXPECT_EQ(jourlong({2000, 3, 1}), "mercredi 1 mars 2000");
    EXPECT_EQ(jourlong({1970, 1, 1}), "jeudi 1 janvier 1970");
    // Four days before 1 January 1970, a Thursday: a weekday counted from that day must also come
    // out right for a negative count, where C++'s % gives a negative remainder.
    EXPECT_EQ(jourlong({1969, 12, 28}), "dimanche 28 décembre 1969");
    EXPECT_EQ(isojour({987, 6, 5}), "0987-06-05");
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((Periode{Jour{2026, 12, 1}, Jour{2026, 12, 20}}.texte()), "du 01/12/2026 au 20/12/2026");
    EXPECT_EQ((Periode{Jour{2026, 12, 1}, Jour{2026, 12, 1}}.texte()), "le 01/12/2026");
    EXPECT_EQ((Periode{Jour{2026, 12, 1}, {}}.texte()), "depuis le 01/12/2026");
    EXPECT_EQ((Periode{{}, Jour{2026, 12, 20}}.texte()), "jusqu'au 20/12/2026");
    EXPECT_EQ(Periode{}.texte(), "");
}

TEST(Periode, HoldsItsBoundsWholeDaysAndNoUndatedSheet) {
    const Periode decembre{Jour{2026, 12, 1}, Jour{2026, 12, 20}};
    // The last day counts up to its final second: compared as plain text, "2026-12-20 23:59" would
    // sort after "2026-12-20" and fall out.
    for (const char* dedans : {"2026-12-01 00:00", "2026-12-20 23:59", "2026-12-20 23:59:59", "2026-12-10"})
        EXPECT_TRUE(decembre.contient(dedans)) << dedans;
    // With a bound set, a text holding no full day is outside, even "2026", the year of both
    // bounds.
    for (const char* dehors : {"2026-11-30 23:59", "2026-12-21 00:00", "", "2026"})
        EXPECT_FALSE(decembre.contient(dehors)) << dehors;
    EXPECT_TRUE((Periode{Jour{2026, 12, 1}, {}}.contient("2030-01-01 08:00")));
    EXPECT_FALSE((Periode{{}, Jour{2026, 12, 1}}.contient("2026-12-02 08:00")));
    EXPECT_TRUE(Periode{}.contient("")) << "without bounds every sheet counts, dated or not";
}

TEST(Periode, RefusesWhatIsNoDateWithTheWayToWriteIt) {
    EXPECT_EQ(refusjour("--depuis", "2027-01-04"), "");
    EXPECT_EQ(refusjour("--depuis", "2026-02-30"),
              "--depuis : « 2026-02-30 » n'est pas une date du calendrier (écrivez-la AAAA-MM-JJ, par exemple "
              "2027-01-04).");
    EXPECT_EQ(refusjour("--jusqu-au", ""),
              "--jusqu-au : il manque la date (écrivez-la AAAA-MM-JJ, par exemple 2027-01-04).");
    EXPECT_EQ(refusperiode(Periode{Jour{2026, 12, 20}, Jour{2026, 12, 1}}),
              "La période est vide : le 01/12/2026 vient avant le 20/12/2026.");
    // Both bounds are included, so equal ones still hold one day; only an end before the start is
    // refused.
    EXPECT_EQ(refusperiode(Periode{Jour{2026, 12, 1}, Jour{2026, 12, 1}}), "");
}
