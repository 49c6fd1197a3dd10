#pragma once
// The main window's menu and tool bar as data: every menu, item and button with its caption,
// operation code ("Tag"), handler name and the window class it opens (modal or MDI). The frame builds
// its QMenuBar, pop-ups and QToolBar from these tables; an item's objectName is its handler's name
// without "Click" (or the name given), so tests and the rights find it.
#include <QString>
#include <vector>

namespace qrv::app {

// How a command opens its window.
enum class Abertura {
    Nenhuma,   // the frame's own command, or no command at all
    Mdi,       // an MDI child, one per class (an open one comes to the front)
    MdiDupla,  // an MDI child with a main and an auxiliary window (contract and event registers)
    Modal,     // modally, released when it closes
};

// A menu, sub-menu or pop-up.
struct MenuDoMapa {
    const char* caminho;  // the captions without "&" leading to it, joined by " > "; a pop-up by its name
    const char* legenda;  // caption shown
    const char* nome;     // objectName
    int codigo;           // operation code of the whole menu (0: none)
    bool doQuadro;        // part of the frame every main window inherits
    bool popup = false;   // a pop-up menu, outside the menu bar
};

// A menu item ("-" as caption: a separator).
struct EntradaDoMenu {
    const char* caminho;
    const char* legenda;
    int codigo;
    const char* manipulador;  // handler name ("Cartrio1Click"); "" when the item has no command
    const char* classe;       // window class opened; "" when the handler is the frame's own
    Abertura abertura;
    bool doQuadro = false;
    const char* item = nullptr;  // objectName, when not the handler's name without "Click"
    bool oculto = false;         // kept out of sight (its window is opened by nothing in use)

    QString nomeDoItem() const;
};

// A tool-bar button ("-" as name: a separator).
struct BotaoDaBarra {
    const char* nome;
    const char* dica;  // hint
    int codigo;
    const char* manipulador;
    const char* classe;
    Abertura abertura;
    const char* menuSuspenso = "";  // pop-up the button drops down
    bool doQuadro = false;
    const char* texto = nullptr;    // text shown when it differs from the hint
};

const std::vector<MenuDoMapa>& MenusDoMapa();
const std::vector<EntradaDoMenu>& EntradasDoMenu();
const std::vector<BotaoDaBarra>& BotoesDaBarra();

// The captions of the main and the auxiliary window of a register that may be open twice.
QString LegendaPrincipalDaJanelaDupla(const QString& classe);
QString LegendaAuxiliarDaJanelaDupla(const QString& classe);

}  // namespace qrv::app
