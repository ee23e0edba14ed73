// vorda-preview where X11 or Wayland would give it a display and none is
// there; a Windows program always has its desktop.
#include "tool_process.h"

#include <gtest/gtest.h>

namespace vorda::test {
namespace {

// Without any display (a terminal on a server) it still answers, on the
// terminal, instead of ending in Qt's own failure to find one.
TEST(CommandLine, PreviewAnswersOnTheTerminalWithoutADisplay) {
    const QStringList display = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    const ToolRun help = runTool(kPreviewProgram, {"--help"}, {}, display);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("uso: vorda-preview ARQUIVO.raf\n")) << help.out.toStdString();
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{}, "vorda-preview: falta o arquivo de relatório ARQUIVO.raf a abrir\nuso: vorda-preview ARQUIVO.raf\n"},
        {{"mapeamento.raf"}, "vorda-preview: não há tela onde mostrar o relatório; em uma máquina sem tela, use xvfb-run\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(kPreviewProgram, c.arguments, {}, display);
        EXPECT_EQ(run.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(c.message)) << run.err.toStdString();
    }
}

} // namespace
} // namespace vorda::test
