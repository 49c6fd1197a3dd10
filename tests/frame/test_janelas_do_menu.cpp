// Every window the main menu opens, as a clerk meets it on a 1366×768 screen: it shows its controls
// inside the main window's area (the screen's work area less the panel, the frame's bars and the
// window's own border), also maximised; its dialogs fit the work area; and what the area does with it
// afterwards (maximised, restored, a window opened and closed over it) opens nothing of it again.
// Every window and picker of the program, opened by its class name with its first list run, titles
// the columns of its grids as a clerk reads them, never with the query's column names.
#include "QuadroDeTeste.h"
#include "app/frame/MenuPrincipalMapa.h"
#include "app/windows/LocalizaNaConsulta.h"
#include "app/windows/ufrmCad_SPComum.h"
#include "app/windows/ufrmListaFuncionarioAtivo.h"
#include "platform/db/Query.h"
#include "platform/ui/ModeloConsulta.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTreeWidget>
#include <functional>

using namespace qrv::janelas;

namespace {

// The work area of a 1366×768 screen under a 40-pixel panel: the main window's size.
const QSize kAreaDeTrabalho(1366, 728);

// The controls of `janela` that lie, wholly or in part, outside `visivel` (in `area`'s coordinates):
// every visible widget that is not the content of a scrolled view (that content scrolls).
std::string foraDaArea(QWidget& janela, QWidget& area, const QRect& visivel) {
    QStringList fora;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        bool rolado = false;
        for (QWidget* p = w->parentWidget(); p && p != &janela && !rolado; p = p->parentWidget())
            if (auto* rolagem = qobject_cast<QAbstractScrollArea*>(p->parentWidget()))
                rolado = p == rolagem->viewport();
        if (rolado) continue;
        const QRect r(w->mapTo(&area, QPoint(0, 0)), w->size());
        if (!visivel.contains(r)) fora << w->objectName();
    }
    return fora.join(QStringLiteral(", ")).toStdString();
}

// The windows as the program registers them, kept before any test puts its stand-ins in their place.
class JanelasDoPrograma : public ::testing::Environment {
public:
    static inline std::vector<TClasseJanela> reais;
    void SetUp() override {
        for (const QString& nome : RegistroDeJanelas::nomes()) reais.push_back(*RegistroDeJanelas::procura(nome));
    }
};
const auto* const kJanelasDoPrograma = ::testing::AddGlobalTestEnvironment(new JanelasDoPrograma);

class JanelasDoMenu : public QuadroDeTeste {
protected:
    void SetUp() override {
        QuadroDeTeste::SetUp();
        // The real windows in place of the stand-ins of the frame's other tests.
        for (const TClasseJanela& classe : JanelasDoPrograma::reais) RegistroDeJanelas::registra(classe);
        // Every command allowed.
        for (const auto& e : qrv::app::EntradasDoMenu())
            if (e.codigo) permissoes << QString::number(e.codigo);
        for (const auto& m : qrv::app::MenusDoMapa())
            if (m.codigo) permissoes << QString::number(m.codigo);
        ASSERT_TRUE(abreQuadro());
        frame->resize(kAreaDeTrabalho);
        frame->show();
        QApplication::processEvents();
    }

    // The menu entries that open a window, once per class.
    static std::vector<qrv::app::EntradaDoMenu> comandos(bool modais) {
        std::vector<qrv::app::EntradaDoMenu> lista;
        QStringList classes;
        for (const auto& e : qrv::app::EntradasDoMenu()) {
            const bool modal = e.abertura == qrv::app::Abertura::Modal;
            const bool mdi = e.abertura == qrv::app::Abertura::Mdi || e.abertura == qrv::app::Abertura::MdiDupla;
            if ((modais ? !modal : !mdi) || e.oculto || classes.contains(QLatin1String(e.classe))) continue;
            classes << QLatin1String(e.classe);
            lista.push_back(e);
        }
        return lista;
    }

    // Answers every dialog the next steps open with Cancel, each checked against the work area.
    void respondeDialogos(int quantos, const QString& janela) {
        for (int i = 0; i < quantos; ++i)
            dialogos->aoAbrirModal([janela](QDialog& d) {
                EXPECT_LE(d.frameGeometry().width(), kAreaDeTrabalho.width()) << janela.toStdString() << " > " << d.objectName().toStdString();
                EXPECT_LE(d.frameGeometry().height(), kAreaDeTrabalho.height()) << janela.toStdString() << " > " << d.objectName().toStdString();
                return qrv::ui::mrCancel;
            });
    }

    // Opens the command's window and hands its sub-window to `verifica`, then closes every window.
    void abre(const qrv::app::EntradaDoMenu& e, const std::function<void(QMdiSubWindow&, const QString&)>& verifica) {
        const QString nome = QLatin1String(e.classe);
        QAction* acao = frame->findChild<QAction*>(e.nomeDoItem());
        ASSERT_TRUE(acao) << e.classe;
        ASSERT_TRUE(acao->isEnabled()) << e.classe;
        respondeDialogos(3, nome);
        acao->trigger();
        QApplication::processEvents();
        dialogos->esqueceModais();
        const QList<QMdiSubWindow*> abertas = frame->AreaMdi()->subWindowList();
        ASSERT_FALSE(abertas.isEmpty()) << e.classe;
        verifica(*abertas.last(), nome);
        for (QMdiSubWindow* s : frame->AreaMdi()->subWindowList()) s->close();
        QApplication::processEvents();
    }
};

// A column title that is a column name of the database: a kind prefix (idContrato, nmPessoa,
// cdVenda, flAtivo, dtVenda, vlFatura, ...) or, as PostgreSQL hands names back, all in lower case.
bool nomeDeColuna(const QString& titulo) {
    static const QRegularExpression prefixo(QStringLiteral("^(id|nm|cd|fl|dt|vl|ds|nn|qt|qtd|pr)[A-Z0-9_]"));
    return prefixo.match(titulo).hasMatch() || (titulo.contains(QRegularExpression(QStringLiteral("[a-z]"))) &&
                                                 !titulo.contains(QLatin1Char(' ')) && titulo == titulo.toLower());
}

// The column titles of `janela`'s grids that show a column name instead of a caption, as
// "grid: title, ...": in a grid bound to a query, a title that is one of the query's columns and
// reads as a column name, or any title when the grid declares no columns (it then shows the query's
// own names); in a list view, a title that reads as a column name. Hidden columns are not read.
std::string titulosCrus(const QWidget& janela) {
    QStringList crus;
    for (const QTableView* grade : janela.findChildren<QTableView*>()) {
        const qrv::ui::ModeloConsulta* modelo = qrv::ui::modeloDaGrade(*grade);
        if (!modelo || grade->horizontalHeader()->isHidden()) continue;
        const qrv::db::Query& consulta = modelo->consulta();
        for (int c = 0; c < modelo->columnCount(); ++c) {
            if (grade->isColumnHidden(c) || grade->columnWidth(c) == 0) continue;
            const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
            bool daConsulta = false;
            for (int f = 0; f < consulta.fieldCount() && !daConsulta; ++f)
                daConsulta = consulta.fieldName(f).compare(titulo, Qt::CaseInsensitive) == 0;
            if (modelo->colunas().empty() || (daConsulta && nomeDeColuna(titulo)))
                crus << grade->objectName() + QStringLiteral(": ") + titulo;
        }
    }
    for (const QTreeWidget* lista : janela.findChildren<QTreeWidget*>()) {
        if (lista->isHeaderHidden()) continue;
        for (int c = 0; c < lista->columnCount(); ++c)
            if (!lista->isColumnHidden(c) && lista->columnWidth(c) > 0 && nomeDeColuna(lista->headerItem()->text(c)))
                crus << lista->objectName() + QStringLiteral(": ") + lista->headerItem()->text(c);
    }
    return crus.join(QStringLiteral(", ")).toStdString();
}

// The window's first list: a register's search, a locator's search, or the search button of any other
// window with a grid (its search or contract edit given a code).
void rodaPrimeiraLista(QWidget& janela) {
    if (auto* registro = qobject_cast<TfrmCad_SPComum*>(&janela)) {
        registro->EdtTextoLocaliza->setText(QStringLiteral("1"));
        registro->BtnLocaliza->click();
        return;
    }
    if (auto* localiza = qobject_cast<TfrmLocalizaNaConsulta*>(&janela)) {
        localiza->EdtLocaliza->setText(QStringLiteral("1"));
        localiza->EdtLocalizaKeyDown();
        return;
    }
    static const QRegularExpression edit(QStringLiteral("^edt(Localiza|Pesquisa|Contrato)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression botao(QStringLiteral("^btn(Localiza|Busca|Pesquisa|Consulta)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (QLineEdit* e : janela.findChildren<QLineEdit*>())
        if (edit.match(e->objectName()).hasMatch()) e->setText(QStringLiteral("1"));
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>())
        if (botao.match(b->objectName()).hasMatch() && b->isEnabled()) {
            b->click();
            return;
        }
}

}  // namespace

TEST_F(JanelasDoMenu, EveryWindowShowsItsControlsInTheAreaOfA1366x768Screen) {
    QMdiArea* area = frame->AreaMdi();
    const QRect visivel = area->viewport()->rect();
    for (const auto& e : comandos(false)) {
        abre(e, [&](QMdiSubWindow& sub, const QString& nome) {
            const std::string n = nome.toStdString();
            EXPECT_TRUE(visivel.contains(sub.geometry())) << n << " " << sub.width() << "x" << sub.height();
            EXPECT_EQ(foraDaArea(*sub.widget(), *area->viewport(), visivel), "") << n;
            // Maximised, as far as the window lets itself be, and back.
            sub.showMaximized();
            QApplication::processEvents();
            EXPECT_EQ(foraDaArea(*sub.widget(), *area->viewport(), visivel), "") << n << " maximizada";
            sub.showNormal();
            QApplication::processEvents();
            // No smaller than its controls need, and that fits the area.
            const QSize minimo = sub.minimumSizeHint().expandedTo(sub.minimumSize());
            EXPECT_LE(minimo.height(), visivel.height()) << n;
            EXPECT_LE(minimo.width(), visivel.width()) << n;
        });
    }
}

TEST_F(JanelasDoMenu, EveryDialogOfTheMenuFitsTheWorkArea) {
    for (const auto& e : comandos(true)) {
        if (e.doQuadro && QLatin1String(e.classe) == QLatin1String("TfrmProtocolosConcluidosOuRejeitados")) continue;
        respondeDialogos(1, QLatin1String(e.classe));
        frame->findChild<QAction*>(e.nomeDoItem())->trigger();
        QApplication::processEvents();
        EXPECT_EQ(dialogos->modaisPendentes(), 0) << e.classe;
        dialogos->esqueceModais();
    }
}

TEST_F(JanelasDoMenu, WhatTheAreaDoesWithAWindowOpensNothingOfItAgain) {
    QMdiArea* area = frame->AreaMdi();
    // A window opened over the others, and closed.
    const auto outraJanela = [area] {
        auto* outra = new TfrmSimples;
        outra->setWindowTitle(QStringLiteral("Outra"));
        return outra->MostraNaAreaMdi(*area);
    };
    for (const auto& e : comandos(false)) {
        // The clerk works with maximised windows: a new one opens maximised over the last.
        outraJanela()->showMaximized();
        abre(e, [&](QMdiSubWindow& sub, const QString& nome) {
            // Whatever opened with the window was answered; from here on nothing may open.
            const std::vector<std::function<void()>> passos = {
                [&] { sub.showNormal(); },
                [&] { sub.showMaximized(); },
                [&] { outraJanela()->close(); },
                [&] { sub.showNormal(); },
                [&] { outraJanela()->close(); },
            };
            for (const auto& passo : passos) {
                passo();
                QApplication::processEvents();
            }
            EXPECT_TRUE(sub.isVisible()) << nome.toStdString();
        });
    }
}

TEST_F(JanelasDoMenu, EveryGridOfAWindowOrPickerTitlesItsColumnsWithCaptions) {
    // Every window of the program by its class name, and the employee picker that windows create
    // themselves.
    std::vector<std::pair<QString, std::function<TfrmSimples*()>>> janelas;
    for (const TClasseJanela& classe : JanelasDoPrograma::reais) janelas.emplace_back(classe.nome, classe.cria);
    janelas.emplace_back(QStringLiteral("TfrmListaFuncionarioAtivo"), [] { return new TfrmListaFuncionarioAtivo; });
    for (const auto& [nome, cria] : janelas) {
        const std::string n = nome.toStdString();
        // What a window opens on its own (a picker at show, a message's dialog) is read too, then cancelled.
        for (int i = 0; i < 3; ++i)
            dialogos->aoAbrirModal([n](QDialog& d) {
                EXPECT_EQ(titulosCrus(d), "") << n << " > " << d.metaObject()->className();
                return qrv::ui::mrCancel;
            });
        QPointer<TfrmSimples> janela(cria());
        janela->show();
        QApplication::processEvents();
        if (janela) {
            EXPECT_EQ(titulosCrus(*janela), "") << n << " ao abrir";
            rodaPrimeiraLista(*janela);
            QApplication::processEvents();
        }
        if (janela) {
            EXPECT_EQ(titulosCrus(*janela), "") << n << " após a lista";
        }
        dialogos->esqueceModais();
        delete janela.data();
        QApplication::processEvents();
    }
}
