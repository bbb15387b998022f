// A program that leaves processes behind: it starts two children that
// outlive it, both holding its standard handles, and exits with a known
// code. The runner must end both and return at once with that code; and
// when the run is cut short instead, end them as well as the program.
//
//   outliving_child.exe TAG           starts the children, exits 42
//   outliving_child.exe --stay TAG    starts the children, sleeps for a day
//   outliving_child.exe --sleep TAG   the Windows child: sleeps for a day
//
// One child is a Windows process started detached. The other is a Unix
// program (Wine starts those too) that leaves everything a search could
// know it by: it gets an empty environment block, so it carries no
// WINEPREFIX, and it calls setsid, so it stands in no session of the run;
// the wineserver does not know it either. TAG stands in both command lines,
// so the test can tell whether any of them is left.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

const int ExitCode = 42;
const DWORD Day = 24 * 3600 * 1000;  // in milliseconds: longer than any run

bool StartChild(char* commandLine, char* environment) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started = {};
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, TRUE, DETACHED_PROCESS,
                      environment, nullptr, &startup, &started)) {
    std::printf("outliving_child: could not start %s (error %lu)\n", commandLine,
                GetLastError());
    return false;
  }
  std::printf("outliving_child: started %s\n", commandLine);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool sleeps = argc == 3 && std::strcmp(argv[1], "--sleep") == 0;
  const bool stays = argc == 3 && std::strcmp(argv[1], "--stay") == 0;
  if (sleeps) {
    Sleep(Day);
    return 0;
  }
  if (argc != 2 && !stays) {
    std::printf("usage: outliving_child.exe [--stay] TAG\n");
    return 2;
  }
  const char* tag = argv[argc - 1];

  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  char windowsChild[MAX_PATH + 64];
  std::snprintf(windowsChild, sizeof windowsChild, "\"%s\" --sleep %s", self, tag);
  // GNU sleep takes a fraction, so the tag can ride in its duration.
  char unixChild[64];
  std::snprintf(unixChild, sizeof unixChild, "/usr/bin/setsid /bin/sleep 86400.%s", tag);
  char emptyEnvironment[] = "\0";

  bool started = StartChild(windowsChild, nullptr) && StartChild(unixChild, emptyEnvironment);
  std::fflush(stdout);
  if (started && stays)
    Sleep(Day);
  return started ? ExitCode : 1;
}
