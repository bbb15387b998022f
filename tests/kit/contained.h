// One part of the kit run as a process of its own, with a time limit, and
// everything it started ended with it: by a job object where the platform
// lets the runner make one (Windows 8 and later nest jobs, so this holds
// under a CI runner's job too), by the process tree otherwise.
#pragma once

#include "windows_api.h"

#include <string>

struct PartRun {
    bool started;
    DWORD startError;    // why it could not be started
    bool timedOut;       // ended by the runner at its limit
    DWORD exitCode;
    double seconds;
    std::string leftBehind;  // processes of the part still running when it ended, by name
};

// How the runner ends what a part leaves: "job object" or "process tree
// (...)" with the reason a job was refused.
const std::string& Containment();

// Runs commandLine in folder with its output and errors into outputPath,
// no console window of its own and none of the desktop's focus taken.
PartRun RunContained(const std::string& commandLine, const std::string& folder,
                     const std::string& outputPath, DWORD limitMs);
