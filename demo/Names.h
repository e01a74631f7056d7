#pragma once
// Invented people and places: Filipino given and family names, barangays and
// streets of invented names in real towns and provinces, invented employers
// and hospitals. No name here belongs to a real person's record.
#include "demo/Random.h"

#include <QString>
#include <span>

namespace cd::demo::names {

QString givenName(Random &rng, char sex);
QString familyName(Random &rng);

struct Town {
    const char *town;
    const char *province;
    const char *zipCode;
    double weight; // how many of the hospital's patients come from there
};
const Town &town(Random &rng);
// Every town the patients come from, with its zip code.
std::span<const Town> towns();
QString barangay(Random &rng);
QString houseStreet(Random &rng);

QString privateEmployer(Random &rng);
QString governmentEmployer(Random &rng, const Town &where);
QString otherHospital(Random &rng);

} // namespace cd::demo::names
