#pragma once
// TfrmPrincipalPai: the program's MDI frame. It owns the start-up (command line, exception handler,
// the shared service object, the login cycle and the set-up after each login), the first-activation
// steps, the working-schedule clock, restart and end, the menu search, the MDI window commands and
// the question before the program ends. It builds its menu bar, pop-ups and tool bar from the menu
// map; the main window (TfrmPrincipal) adds the business entries of the same map.
//
// The steps that belong to other windows are hooks: the frame calls each one (when set) at its
// moment, in order. The notices of the frame (news, internal messages, pending acceptances, CPF
// prompt) are set by default to the frame's own operations (ufrmPrincipalPaiAvisos.cpp).
#include "app/frame/MenuPrincipalMapa.h"
#include "app/frame/PesquisaDeMenus.h"
#include "app/frame/RelogioDoExpediente.h"
#include "app/login/ParametrosDeLogin.h"

#include <QListWidget>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Ui {
class TfrmPrincipalPai;
}
class QAction;
class QLabel;
class QLineEdit;

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TfrmSimples;
class TLocal;


namespace qrv::app {

// The steps of the login cycle and of the first activation that other windows carry out.
struct EtapasDoQuadro {
    // The login window: true when it closed with a successful login (it reads Parametros).
    std::function<bool(bool primeiroLogin)> Login;
    // Loads the user's granted and denied operation codes into objLocal (unset: SelecionaOperacoes).
    std::function<void()> CarregaOperacoes;
    // The news window when the settings file's last-seen version differs from the running one.
    std::function<void()> Novidades;
    // The unread internal messages, one after the other.
    std::function<void()> MensagensInternas;
    // First activation: returned help-desk protocols, pending acceptances, the CPF prompt.
    std::function<void()> ProtocolosDevolvidos;
    std::function<void()> PendenciasDeAceite;
    std::function<void()> AtualizaCPF;
    // Starts a program without waiting for it (the restart).
    std::function<bool(const QString& programa, const QStringList& argumentos)> IniciaPrograma;
};

}  // namespace qrv::app

class TfrmPrincipalPai : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipalPai(QWidget* parent = nullptr);
    ~TfrmPrincipalPai() override;

    qrv::app::EtapasDoQuadro Etapas;
    qrv::login::ParametrosDeLogin Parametros;  // from the command line, for the login window
    QPixmap ImagemPadrao;          // the picture shown when no company picture applies
    bool PrimeiraExecucao = true;  // the first-activation steps are still to run

    // The start-up: command line, exception handler, shared service object, first login.
    // False when the program is to end (the login did not succeed).
    bool FormCreate(const QStringList& argumentos);
    // The first-activation steps, once (and again right after every later login).
    virtual void FormActivate();
    // The login cycle (menu "Fazer Login", F2).
    void FazerLoginClick();
    // One tick of the working-schedule clock.
    void tmrRelogioTimer();
    // The application-wide exception handler.
    void AppException(const QString& mensagem);

    // Opens the window of a command: modally, or as an MDI child (one per class; an open one comes
    // to the front in normal state; the contract and event registers may have an auxiliary window).
    TfrmSimples* AbreJanela(const QString& classe, qrv::app::Abertura abertura);

    // Ends the program without the close question. Open windows are first asked to close, so a
    // register may save or cancel; when one refuses, the end waits for the next clock tick, which
    // then closes every window without asking.
    void EncerraPrograma();
    bool EncerramentoSolicitado() const { return m_encerrado; }

    qrv::app::RelogioDoExpediente& Relogio() { return *m_relogio; }
    QTimer& TimerDoRelogio() { return m_tmrRelogio; }
    QMdiArea* AreaMdi() const;
    QString TextoDoPainel(int painel) const;
    // The menu search: fills the list for the text; runs the chosen line.
    void PesquisaMenus(const QString& texto);
    QListWidget* ListaDaPesquisa() const { return m_lsbPesquisaMenus; }
    void ExecutarMenuSelecionado();

protected:
    // Builds the menus and buttons of the map: the frame's own, or every entry (the main window).
    TfrmPrincipalPai(bool todasAsEntradas, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    class AmbienteDoRelogio;

    void montaTela();
    void montaMenus(bool todasAsEntradas);
    QMenu* menuDoCaminho(const QString& caminho, bool todasAsEntradas);
    void ligaComando(QAction* acao, const QString& manipulador, const QString& classe, qrv::app::Abertura abertura,
                     int codigo);
    void registraAcoesDoQuadro();
    void aplicaDireitos();
    void aplicaImagemDaEmpresa();
    void posLogin();
    void atualizaRotulosEBarra();
    void limiteDePendencias();
    bool fechaJanelas(bool semPerguntar);
    bool temJanelaAberta() const;
    void reiniciarPrograma();
    void instalarVersao(bool ultima);
    void abreCalculadora();
    void montaListaDeJanelas();
    void posicionaRotulos();
    // The notices (ufrmPrincipalPaiAvisos.cpp).
    void MostraNovidades();
    void ExibirMensagens();
    void VerificaPendenciasDeAceite();
    void AtualizarCPFUsuario();

    std::unique_ptr<Ui::TfrmPrincipalPai> ui;
    std::unique_ptr<TLocal> m_localProprio;  // the shared service object when the frame created it
    std::unique_ptr<AmbienteDoRelogio> m_ambiente;
    std::unique_ptr<qrv::app::RelogioDoExpediente> m_relogio;
    QTimer m_tmrRelogio;
    // The clock of status bar panel 5, for every user: the server's time read at login, carried on by
    // this computer's elapsed time, shown each minute.
    QTimer m_tmrHora;
    QDateTime m_horaDoServidor;
    QElapsedTimer m_desdeAHoraDoServidor;
    void mostraHoraDoServidor();
    std::map<QString, std::function<void()>> m_acoesDoQuadro;  // the frame's own handlers by name
    std::map<QString, QMenu*> m_menus;                         // by path
    QList<QAction*> m_acoesDoMapa;                              // every item, menu and button of the map
    QList<QLabel*> m_paineis;
    QLabel* m_imgPrincipal = nullptr;
    QLabel* m_lblnmPrograma = nullptr;
    QLabel* m_lblNmPrograma2 = nullptr;
    QLabel* m_lbldsPrograma = nullptr;
    QLabel* m_LBLUsuario = nullptr;
    QLabel* m_lblFilial = nullptr;
    QLabel* m_LblNmUsuario = nullptr;
    QLineEdit* m_edtPesquisaMenus = nullptr;
    QPointer<QListWidget> m_lsbPesquisaMenus;
    std::vector<qrv::app::ItemDeMenuEncontrado> m_achados;
    bool m_encerrado = false;
    bool m_fimAdiado = false;
    bool m_mostrada = false;
    bool m_primeiroLogin = true;
};
