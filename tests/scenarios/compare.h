// The two records of a scenario side by side: what the simulation claims
// to model, less the known differences, must be the same on both.
#pragma once

#include <string>
#include <vector>

typedef std::vector<std::string> Record;

// Whether the records agree, less the known differences of the platform
// that the record's head names; listing gets both sides next to each
// other, the differing rows marked, whether or not they agree.
bool SameRecords(const Record& wine, const Record& simulation, const std::string& platform,
                 std::string& listing);
