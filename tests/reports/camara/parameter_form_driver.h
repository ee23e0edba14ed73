#pragma once

#include "reports/camara/parameter_form.h"
#include "search/multiple_selection_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vorda::camara::test {

// Runs `actions` on the next modal window of type Dialog once it is shown
// (polling, since the action that opens it does not return until it closes).
// The actions must close it; one left open is a failure and is rejected, so a
// broken test cannot hang. A dialog that never opens leaves the poll to the
// application, which frees it at exit.
template <typename Dialog>
void whenModalOpens(std::function<void(Dialog&)> actions) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, actions] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        actions(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "dialog left open";
            dialog->reject();
        }
    });
    poll->start(10);
}

// The codes a search dialog offers, in its row order.
inline QStringList offeredCodes(search::TF_PesquisaMultiplaSelecao7& dialog) {
    QStringList codes;
    for (int row = 0; row < dialog.cdsMain->recordCount(); ++row) codes << dialog.cdsMain->valueAt(row, 1).toString();
    return codes;
}

// Marks the rows of those codes and confirms.
inline void confirmCodes(search::TF_PesquisaMultiplaSelecao7& dialog, const QStringList& codes) {
    for (int row = 0; row < dialog.cdsMain->recordCount(); ++row)
        if (codes.contains(dialog.cdsMain->valueAt(row, 1).toString())) dialog.cdsMain->setValueAt(row, 0, 1);
    dialog.B_OKClick();
}

// Answers the window layer's error boxes (or the message boxes of that
// name) while it lives, keeping their texts.
class ErrorBoxAnswerer {
public:
    explicit ErrorBoxAnswerer(QString boxName = QStringLiteral("ErrorMessageBox")) : boxName_(std::move(boxName)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible() && box->objectName() == boxName_) {
                texts_ << box->text();
                box->accept();
            }
        });
        timer_.start(10);
    }
    const QStringList& texts() const { return texts_; }

private:
    QString boxName_;
    QTimer timer_;
    QStringList texts_;
};

// A shown and active report window on the demo session.
inline std::unique_ptr<TF_RMapeamentoCamaraResfriamento2> shownWindow() {
    auto window = std::make_unique<TF_RMapeamentoCamaraResfriamento2>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) ADD_FAILURE() << "window never became active";
    return window;
}

} // namespace vorda::camara::test
