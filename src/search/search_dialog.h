#pragma once

#include "search/search_statement.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace vorda::data {
class ClientDataSet;
class Connection;
class DataSetProvider;
class Query;
}

namespace vorda::search {

// What the three search dialogs share: the data set chain that runs the
// composed statement, the tool-bar buttons, the search controls, the two
// context menus with their keys, the show rule and the single-hit rule.
// Each dialog places these parts in its own layout.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    // The connection every search runs on (the session's main connection).
    void setConnection(data::Connection* connection);

    // The statement text as it stands after the last open, search or title click.
    const SearchStatement& statement() const { return statement_; }

    QString Predicado(const QString& operador, const QString& valor) const;

    // Handlers, as the window's buttons, menus and keys run them.
    virtual void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
    void Pesquisar1Click();
    virtual void OK1Click();
    void Cancela1Click();
    void Localizar1Click();
    void Word_SearchKeyDown(int key);
    void Word_SearchChange();

    data::Query* const query;
    data::DataSetProvider* const dspMain;
    data::ClientDataSet* const cdsMain;

    QFrame* const Panel_ToolBar;
    QFrame* const Panel_TopToolBar;
    QFrame* const Bevel_Panel;
    QToolButton* const B_OK;
    QToolButton* const B_Cancela;
    QToolButton* const B_Localiza;
    // The tool bar that holds the buttons in the dialogs that have one.
    QWidget* ToolBar2 = nullptr;
    QFrame* ToolButton2 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* const Panel1;
    QComboBox* const ComboBox1;
    QComboBox* const ComboBox2;
    QLineEdit* const Word_Search;
    QRadioButton* const RadioMaiuscula;
    QRadioButton* const RadioMinuscula;
    QRadioButton* const RadioIdentico;
    QMenu* const PopupMenu1;
    QAction* const Pesquisar1;
    QAction* const N1;
    QAction* const OK1;
    QAction* const Cancela1;
    QMenu* const PopupMenu2;
    QAction* const Localizar1;

protected:
    // topStrip: height and colour of the strip along the tool bar's top edge.
    SearchDialog(const QString& name, QSize clientSize, int topStripHeight, const QColor& topStripColour,
                 QWidget* parent);

    // The grid that takes the focus after a search and outside word-search mode.
    virtual QWidget* grid() const = 0;
    // What a search that finds exactly one row does: confirm as each dialog says.
    virtual void confirmSingleHit() = 0;

    // Puts OK and Cancel, a divider and the search button on a tool bar.
    void createToolBar2();

    // Runs a handler as the window layer does: errors in a message box, the
    // silent abort swallowed.
    void guarded(const std::function<void()>& handler);

    CaseMode caseMode() const;
    // Closes and opens cdsMain, which runs the current statement text again.
    void runStatement();
    // One row: confirm. Two or more: back to the first row and the silent abort.
    void applySingleHitRule();
    // Shows or hides the search button and panel and enables the F3 item.
    void setSearchAvailable(bool available);
    void setWordSearchMode(bool on) { wordSearchMode_ = on; }
    // Fills the field list and chooses `chosen`; then removes the entry at
    // `removed` (none when -1). The choice survives unless it was the removed
    // entry or outside the list.
    void fillFieldList(const QStringList& names, int chosen, int removed = -1);
    // Positions count from 0; outside the list nothing is chosen.
    void chooseMode(int position);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    SearchStatement statement_;

private:
    void setUpToolBand(int topStripHeight, const QColor& topStripColour);
    void keepCaseButtonsInside();
    void setUpSearchControls();
    void setUpMenus();
    // Centred over the window that opened the search, and on its screen.
    void placeOverOpener();

    bool wordSearchMode_ = true;
};

} // namespace vorda::search
