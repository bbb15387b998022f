/*
 * Starts a command suspended, places it in a job object, lets it run up to a limit, and then names
 * and ends whatever it left running. Where no job can be made or joined, a snapshot of the
 * system's processes is walked from parent to child instead. Both ways give their names through
 * the same result field and leave out the console host. The text saying which way was used is
 * shared by all runs and reflects the latest one that set it.
 */
#include "contained.h"

#include <tlhelp32.h>

#include <stdint.h>
#include <stdio.h>

#include <vector>

namespace {

std::string ContainmentText;

// Call it straight after the refused call, since another Windows call in between could replace the
// error it reads.
std::string ErrorText(const char* what)
{
    char text[96];
    snprintf(text, sizeof text, "%s refused, error %lu", what, GetLastError());
    return text;
}

// A job that ends its processes when the runner lets go of it, whatever
// way the runner ends.
HANDLE KillingJob()
{
    // Without security attributes the handle is not inheritable. A child holding a copy would keep
    // the job open after the runner had gone, and the kill on close would not happen.
    HANDLE job = CreateJobObjectA(NULL, NULL);
    if (job == NULL) {
        ContainmentText = "process tree (" + ErrorText("a job object") + ")";
        return NULL;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

struct ProcessEntry {
    DWORD id, parent;
    std::string name;
};

std::vector<ProcessEntry> Processes()
{
    std::vector<ProcessEntry> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    // Process32First fails unless the structure's size is set beforehand.
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        found.push_back(
            ProcessEntry{entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile});
    CloseHandle(snapshot);
    return found;
}

// Joins the two halves into one number, so that times compare directly: high 1 and low 5 give
// 4294967301. A time that cannot be read gives 0, which sorts before any real one.
uint64_t CreationTime(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return (uint64_t(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// Whatever the part started, at any depth, that still runs. A process
// identifier can be taken again once its process is gone, so a descendant
// counts only if it began after the part did.
std::vector<ProcessEntry> Descendants(DWORD root, uint64_t rootCreated)
{
    const std::vector<ProcessEntry> all = Processes();
    std::vector<DWORD> tree(1, root);
    std::vector<ProcessEntry> found;
    // The list grows while it is walked, hence an index rather than iterators, which push_back
    // could invalidate. If 100 started 200 and 200 started 300, it becomes 100, 200, 300.
    for (size_t i = 0; i < tree.size(); ++i) {
        for (const ProcessEntry& p : all) {
            if (p.parent != tree[i] || p.id == root)
                continue;
            HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, p.id);
            const bool later = process != NULL && CreationTime(process) >= rootCreated;
            if (process)
                CloseHandle(process);
            if (later) {
                tree.push_back(p.id);
                found.push_back(p);
            }
        }
    }
    return found;
}

std::string NameOf(const std::vector<ProcessEntry>& all, DWORD id)
{
    for (const ProcessEntry& p : all)
        if (p.id == id)
            return p.name;
    return "process " + std::to_string(id);
}

void AddName(std::string& names, const std::string& name)
{
    names += (names.empty() ? "" : ", ") + name;
}

// An ended process can still be opened while someone holds a handle to it, so opening it proves
// nothing. Its handle is signalled once it ends, and a wait of zero only asks.
bool StillRunning(DWORD id)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (process == NULL)
        return false;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

// What still runs in the job, by name. The job's list may still hold a
// process that has just ended; and the system's console host, which
// Windows puts in the job of each console program, is not the part's.
std::string StillInJob(HANDLE job)
{
    // The Windows structure ends in an array of one identifier; the 255 that follow make room for
    // 256.
    struct {
        JOBOBJECT_BASIC_PROCESS_ID_LIST list;
        ULONG_PTR more[255];
    } ids = {};
    ids.list.NumberOfAssignedProcesses = 256;
    std::string names;
    if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, &ids, sizeof ids, NULL))
        return names;
    const std::vector<ProcessEntry> all = Processes();
    for (DWORD i = 0; i < ids.list.NumberOfProcessIdsInList; ++i) {
        const DWORD id = DWORD(ids.list.ProcessIdList[i]);
        const std::string name = NameOf(all, id);
        if (StillRunning(id) && lstrcmpiA(name.c_str(), "conhost.exe") != 0)
            AddName(names, name);
    }
    return names;
}

// Console hosts are ended too, only not named. A process that could not be opened is still named.
std::string EndTree(DWORD root, uint64_t rootCreated)
{
    std::string names;
    for (const ProcessEntry& p : Descendants(root, rootCreated)) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, p.id);
        if (process) {
            TerminateProcess(process, 1);
            CloseHandle(process);
        }
        if (lstrcmpiA(p.name.c_str(), "conhost.exe") != 0)
            AddName(names, p.name);
    }
    return names;
}

}  // namespace

const std::string& Containment()
{
    return ContainmentText;
}

PartRun RunContained(const std::string& commandLine, const std::string& folder,
                     const std::string& outputPath, DWORD limitMs)
{
    PartRun run = {};
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (output == INVALID_HANDLE_VALUE) {
        run.startError = GetLastError();
        return run;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = NULL;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable buffer, so it gets a copy.
    std::string line = commandLine;
    HANDLE job = KillingJob();
    const DWORD start = GetTickCount();
    run.started = CreateProcessA(NULL, &line[0], NULL, NULL, TRUE,
                                 CREATE_SUSPENDED | CREATE_NO_WINDOW, NULL, folder.c_str(),
                                 &startup, &process) != 0;
    // Read before CloseHandle, which could overwrite the error.
    if (!run.started)
        run.startError = GetLastError();
    CloseHandle(output);
    if (!run.started) {
        if (job)
            CloseHandle(job);
        return run;
    }
    // The process is still suspended here, so it cannot have started anything outside the job.
    if (job && !AssignProcessToJobObject(job, process.hProcess)) {
        ContainmentText = "process tree (" + ErrorText("a job of its own") + ")";
        CloseHandle(job);
        job = NULL;
    } else if (job) {
        ContainmentText = "job object";
    }
    const uint64_t created = CreationTime(process.hProcess);
    ResumeThread(process.hThread);
    run.timedOut = WaitForSingleObject(process.hProcess, limitMs) == WAIT_TIMEOUT;
    if (run.timedOut) {
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess returns before the process has ended; the wait lets the exit code
        // settle and keeps the part itself out of the leftovers.
        WaitForSingleObject(process.hProcess, 5000);
    }
    // Unsigned subtraction survives the tick count's wrap: from 4294967000 to 704 is 1000 ms.
    run.seconds = (GetTickCount() - start) / 1000.0;
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    if (job) {
        // The names must be taken before the job is terminated, when nothing would be left to
        // list.
        run.leftBehind = StillInJob(job);
        TerminateJobObject(job, 1);
        CloseHandle(job);
    } else {
        // The process handle is still open, which keeps the root's identifier from being reused
        // during the walk.
        run.leftBehind = EndTree(process.dwProcessId, created);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}
