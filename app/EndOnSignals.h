#pragma once

#include <QObject>

class QSocketNotifier;

namespace tessograph {

// Ends the event loop when SIGTERM, SIGINT or SIGHUP arrives, as Exit ends it, so that the
// program leaves by its usual way and its run's settings folder is removed. The signal handler
// only writes to a pipe; the loop reads it and does the rest.
class EndOnSignals : public QObject
{
public:
    explicit EndOnSignals(QObject* parent = nullptr);
    ~EndOnSignals() override;

private:
    QSocketNotifier* m_notifier;
};

} // namespace tessograph
