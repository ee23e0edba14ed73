#pragma once

// The report window shown on the demo session, for the tests of its runs.

#include "parameter_form_driver.h"
#include "parameter_form_fixture.h"

#include "data/client_data_set.h"
#include "forms/preview/preview_window.h"
#include "reports/camara/chamber_report.h"

#include <QTest>
#include <QToolButton>

#include <functional>

namespace vorda::camara::test {

using forms::TCF_Preview7;

// Runs `actions` once the preview has made its report. The preview answers
// events while it makes pages, so the test looks between events instead of
// waiting inside one (a wait there would hold the run up).
inline void whenPreviewIsDone(std::function<void(TCF_Preview7&)> actions) {
    vorda::test::whenModalIsReady<TCF_Preview7>([](TCF_Preview7& preview) { return preview.Executed; },
                                                std::move(actions));
}

class ParameterFormRunTest : public ::testing::Test {
protected:
    ParameterFormRunTest() : session(DemoSession::instance()), window(shownWindow()) {}

    ChamberReport& report() { return window->chamberReport(); }
    data::ClientDataSet& chamberRows() { return *report().dataSources().cds_Relatorio; }

    // Previews and closes the preview once its report is generated.
    void preview() {
        whenPreviewIsDone([](TCF_Preview7& preview) { QTest::mouseClick(preview.B_Sair, Qt::LeftButton); });
        QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    }

    DemoSession& session;
    std::unique_ptr<TF_RMapeamentoCamaraResfriamento2> window;
};

} // namespace vorda::camara::test
