#pragma once

// Things to store, made so that a reader can tell whether it got all of one and nothing else.

#include <tests/host/Host.h>

namespace Storage {

/// Its number is the given one.
Ryvelcore::BikeStationPtr station(const Host::Bikes& bikes, int number);
/// Expects the stored favourites to be the stations 0, 1, 2 and so on, and counts them.
int countFavorites(const Host::Bikes& bikes);

/// Replaces the other business's cities by many, each marked with the edition.
bool saveCityList(int edition);
/// Expects the stored list to be whole and of one edition. Zero when none is stored.
int editionOfCityList();

/// What SQLite's `PRAGMA integrity_check` says about the database.
std::string integrity();

}  // namespace Storage
