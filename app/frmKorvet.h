#pragma once
// The main window: the schematic in work and its database, the component grid,
// the attribute and title-block panels, and the row of command buttons.
// Laid out in twips from the original form; controls carry their form names
// as object names.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "app/Panels.h"
#include "db/DbComponentStore.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace korvet {

class Banner;

// What the window is started with (the command line and where to look).
struct StartOptions {
  QString schematic;                      // the design to open; "" offers the open dialog first
  QString dbFile;                         // --db FILE|URL: this database, no lookup
  QStringList dbFolders;                  // where DATABASE / BAZA are looked for, in order
  static QStringList defaultDbFolders();  // beside the executable, then the user data folder
};

class frmKorvet final : public QWidget, public PanelHost {
  Q_OBJECT
 public:
  // Outer window sizes in twips (frame included).
  static constexpr int kWidthTwips = 8010;
  static constexpr int kHeightShortTwips = 7280;
  static constexpr int kHeightTallTwips = 10600;

  explicit frmKorvet(QWidget* parent = nullptr);
  ~frmKorvet() override;

  // The load sequence. False: the application ends (the window is not shown).
  bool StartUp(const StartOptions& options);

  // Environment check: what this build loads at run time. Tells the user and
  // answers false when a piece is missing.
  static bool CheckSystemFiles();
  static QString MissingFilesMessage(const QStringList& names);

  // The schematic in work and the database, as the window shows them.
  bool databaseConnected() const { return cnDB_; }
  QString databaseFile() const { return flDB_; }
  QString databasePath() const { return dbPath_; }

  // PanelHost
  QWidget* form() override { return this; }
  QString schematicKey() const override;
  QString refDes() const override;
  QString noteText() const override;
  void setNoteText(const QString& note) override;
  void Attr2grid(const QString& refDes) override;
  void FillingGrid(const QString& schName) override;
  int windowHeightTwips() const override;
  void setWindowHeightTwips(int twips) override;
  QPushButton* titleButton() override { return cmdTitle_; }
  void SchAndDB(const QString& schName, bool& cnDB, QString& flDB) override;
  TitleBlock& titleBlock() override { return titleBlock_; }

  void ColorChange(const QString& refDes);

  // Open another schematic file (Ctrl+O, a dropped file): it becomes the design
  // in work the way accepting a newly opened design from the grid does.
  bool OpenSchematic(const QString& path);

  // Where a document of the kind is written: beside the schematic, named
  // after the sheet (the designation, or the schematic) and the kind.
  QString DocumentPath(const QString& kind);

  AttributePanelApi& attributePanel() { return *attributePanel_; }
  TitlePanelApi& titlePanel() { return *titlePanel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Construction (frmKorvet.cpp).
  void createControls();
  void createCommandButtons();
  void createGrid();
  void connectSignals();
  void optPostClick();
  void optPereClick();
  void openSchematicDialog();

  // Start-up (frmKorvetStartUp.cpp).
  void findDatabase(const StartOptions& options);
  QString chooseStartSchematic(const StartOptions& options);
  bool loadIntoEditor(const QString& path);
  void setSchematicControls(bool haveSchematic);
  void setStartControls(bool haveSchematic);

  // Grid (frmKorvetGrid.cpp).
  void gridClick(int row, int column);
  void acceptNewSchematic(const QString& newName);
  bool saveBeforeSwitch();
  void showNoteEditor(int row);
  void hideNoteEditor();
  void txtNoteLostFocus();
  void txtRefDesChange(const QString& text);
  void cmdSelectClick();
  QString cellText(int row, int column) const;

  // Saving, leaving, the banner (frmKorvetSaveExit.cpp).
  void cmdSaveClick();
  void cmdExitClick();
  void imgBanerClick();

  // Documents (frmKorvetDocuments.cpp).
  void cmdPEClick();
  void cmdSPClick();
  void makeDocument(bool partsList);

  // State.
  DbComponentStore componentStore_;  // schematic reads mirrored into the database
  TitleBlock titleBlock_;
  int heightTwips_ = kHeightShortTwips;
  bool cnDB_ = false;
  QString flDB_;    // database file name as shown in lblDB
  QString dbPath_;  // its full path
  bool storingNote_ = false;
  bool hidingNote_ = false;
  bool exiting_ = false;

  // Controls (owned by the window through Qt parenthood).
  QLabel* lblSch_ = nullptr;
  QLabel* lblDB_ = nullptr;
  Banner* imgBaner_ = nullptr;
  QLabel* lblRefDes_ = nullptr;
  QLineEdit* txtRefDes_ = nullptr;
  QPushButton* cmdSelect_ = nullptr;
  QPushButton* cmdAdd_ = nullptr;
  QPushButton* cmdDelete_ = nullptr;
  QLabel* lblAll_ = nullptr;
  QPushButton* optPost_ = nullptr;
  QPushButton* optPere_ = nullptr;
  QButtonGroup* optMode_ = nullptr;
  QLabel* lblMode_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit* txtNote_ = nullptr;
  QPushButton* cmdPE_ = nullptr;
  QPushButton* cmdSP_ = nullptr;
  QPushButton* cmdTitle_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  AttributePanelApi* attributePanel_ = nullptr;
  TitlePanelApi* titlePanel_ = nullptr;
};

}  // namespace korvet
