#pragma once

namespace tessograph {

// SIGINT, SIGTERM and SIGHUP that come while a saved file is being put in place are held until
// no file is, so that a run ended by one leaves no temporary file beside the files it made.
// Only a program that asks for it gets this; elsewhere the signals do as they always do.
void HoldTerminationWhilePlacingFiles();

// While one lives, its thread is putting a file in place.
class PlacingFile
{
public:
    PlacingFile();
    ~PlacingFile();
    PlacingFile(const PlacingFile&) = delete;
    PlacingFile& operator=(const PlacingFile&) = delete;
};

} // namespace tessograph
