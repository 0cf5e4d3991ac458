#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// Kills the game at random moments of scripted play and shopping and checks, after every
// kill, what the next run will find in the settings file: a database that passes SQLite's
// integrity check, every coin paid matched by a vehicle granted, coins that are exactly
// what was earned minus what was spent, and no passed level, purchase or vehicle lost.
namespace killtest {

struct Options {
    std::string binary;    // the game
    std::string assets;    // its assets folder, where the level table says which levels exist
    std::string workDir;   // data folders are made below it
    int kills = 100;
    int jobs = 4;          // games killed in parallel, each on a data folder of its own
    unsigned seed = 0;     // of the kill moments
};

struct Summary {
    int kills = 0;
    int integrityFailures = 0;  // a file that did not open or failed PRAGMA integrity_check
    int paidNotGranted = 0;     // buys stored without their vehicle, counted once each
    int grantedNotPaid = 0;     // vehicles stored without their buy, counted once each
    int coinsOff = 0;           // kills after which the coins moved off the earned ones minus the spent ones
    int decreases = 0;          // a passed level, a buy count or a vehicle gone after a kill
    int failedRestarts = 0;     // a whole run on the killed data that did not start or end well
    int purchases = 0;          // buys found stored over all kills
    int firstPasses = 0;        // first passes found stored over all kills
    std::vector<std::string> problems;  // the first few, described

    bool Clean() const {
        return integrityFailures == 0 && paidNotGranted == 0 && grantedNotPaid == 0 && coinsOff == 0 && decreases == 0 &&
               failedRestarts == 0;
    }
};

Summary Run(const Options& options);
void Print(const Summary& summary, const Options& options, std::ostream& out);

} // namespace killtest
