#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace vorda::module {

// A modal window of the module, modal for the host too. Qt's modality blocks
// only Qt's windows; a host with windows of its own (on Windows, a program
// written with another framework) would stay usable under the module's modal
// window and could start the export again inside itself. While an object of
// this class lives, the host's enabled top-level windows of the thread are
// disabled, as a Windows modal dialog disables its owner, and the window is
// owned by the host's active window so that it stays above it; when it goes,
// they are enabled again and the host's window is active. Where the hosts are
// Qt programs (Linux) there is nothing to add to Qt's modality.
class HostModality {
public:
    explicit HostModality(QWidget* window);
    ~HostModality();
    HostModality(const HostModality&) = delete;
    HostModality& operator=(const HostModality&) = delete;

private:
    struct HostWindows;
    std::unique_ptr<HostWindows> host_;
};

} // namespace vorda::module
