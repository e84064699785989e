#pragma once

// Removal of the short-named temporary files of saves in progress when the process is
// interrupted, for the file systems that offer no unnamed files (O_TMPFILE). A program opts in
// once; a library never takes over a program's signals by itself.

#include <signal.h>

#include <string>

namespace kestrin {

// From now on SIGINT, SIGTERM and SIGHUP first remove the temporary files of the saves in
// progress, then end the process by the same signal, as they would have. A signal the program
// ignores or handles itself is left alone. Up to 2,048 saves at once are covered, whichever
// threads make them.
void RemoveTemporariesOnInterrupt();

// Holds back SIGINT, SIGTERM and SIGHUP for the calling thread while it lives, so a temporary
// file is never created without being marked for removal.
class InterruptsHeld {
  public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

  private:
    sigset_t saved_;
};

// Brackets the creation of a temporary and its marking for removal, on a thread whose
// interrupts are held back: a handler that runs meanwhile on another thread waits until it is
// over, and once a handler has run no creation starts (the thread waits for the process to end).
class TemporaryCreation {
  public:
    TemporaryCreation();
    ~TemporaryCreation();
    TemporaryCreation(const TemporaryCreation&) = delete;
    TemporaryCreation& operator=(const TemporaryCreation&) = delete;
};

// Marks the file name in the folder open as folderFd for removal on interrupt while it lives.
// A name of 31 bytes or more, or a 2,049th save at once, is not marked.
class RemovalOnInterrupt {
  public:
    RemovalOnInterrupt(int folderFd, const std::string& name);
    ~RemovalOnInterrupt();
    RemovalOnInterrupt(const RemovalOnInterrupt&) = delete;
    RemovalOnInterrupt& operator=(const RemovalOnInterrupt&) = delete;

  private:
    int slot_ = -1;
};

}  // namespace kestrin
