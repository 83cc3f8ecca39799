#pragma once

// A disk for tests of the preference store: SQLite's default file system
// with faults switched on and off. Full: writes fail as on a full disk.
// ReadOnly: files open for reading only and none can be created, as in a
// folder the game may not write. Installed as SQLite's default while alive.
class FaultyDisk {
public:
    enum class Mode { Healthy, Full, ReadOnly };
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void Set(Mode m);
    // Writes and file opens attempted since the disk was made.
    int attempts() const;
};
