// Mutants through the real module in the panel host: each is written as the
// sound file and fired once, and every buffer request the module makes,
// with its format record, size and what it left in the buffer, is compared
// with the model. Each buffer plays on while the next mutant is prepared;
// before the next firing at least one mixer period has passed, so that
// Wine's mixer has run over every buffer made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testrig/mutate.h"

struct CueRigParts;

class CueRig {
public:
    CueRig();
    ~CueRig();
    // Loads and installs the module in a scratch folder of its own; false
    // with the reason when that fails.
    bool Start(std::string& error);
    // Appends differences; returns the step that ended the load.
    std::string Fire(const Bytes& file, std::vector<std::string>& differences);
    // Kills the gauge; appends what it left behind.
    void Stop(std::vector<std::string>& differences);
    // Handles, heap and committed memory from now on; reported by Stop.
    void StartProbe();
    // The heap in use at one more point of the run, for Stop's judgement.
    void ProbeHeap();
    std::string probeReport;
    unsigned mixerMs = 12;
    bool bufferMade = false;  // the last firing made a buffer

private:
    std::unique_ptr<CueRigParts> parts_;
};

// Whether the heap in use, looked at from the probe's start to the end of
// a run, grows as a leak in every load makes it grow.
bool HeapGrowsSteadily(const std::vector<uint64_t>& points);
