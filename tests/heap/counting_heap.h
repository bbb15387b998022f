// Every way of taking heap memory in this test program, counted while
// counting is on: malloc and its relatives, and every form of the global
// operator new. The memory itself comes from the C library as usual.
#pragma once

void StartCountingAllocations();
void StopCountingAllocations();
long AllocationsCounted();         // since the last start
unsigned long FirstCountedSize();  // the size the first counted one asked for
