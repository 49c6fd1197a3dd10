/*
 * Starts the real main window with its start-up hooks replaced, so that a test can read in
 * `etapas` which steps ran and in what order. The base SetUp runs first, then the clock is fixed
 * and one stub window is registered under six class names. abreQuadro installs the hooks before
 * FormCreate, and the login hook fills the user before the test adjusts it. The frame is destroyed
 * before the base TearDown, while the fixture its hooks point to is still whole.
 */
#include "QuadroDeTeste.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace qrv::janelas;

int janelasAbertas(TfrmPrincipalPai& f) {
    int n = 0;
    // isHidden rather than isVisible: a subwindow then counts even when the frame itself was never
    // shown.
    for (QMdiSubWindow* s : f.AreaMdi()->subWindowList())
        if (!s->isHidden()) ++n;
    return n;
}

const QDateTime QuadroDeTeste::kAgora(QDate(2024, 5, 6), QTime(9, 0));

void QuadroDeTeste::SetUp() {
    TesteComBanco::SetUp();
    defineAgora(kAgora);
    for (const char* classe : {"TfrmCadCartorio", "TfrmImpCaixaAnalitico", "TfrmCadContrato", "TfrmAcordoQuorvanel",
                               "TfrmAcordoQuorvanelVenda", "TfrmImpNotificacaoExtrajudicial"})
        RegistroDeJanelas::registra(TClasseJanela{QLatin1String(classe), [] { return new JanelaDeTeste(); }});
    JanelaDeTeste::recusaFechar = false;
}

void QuadroDeTeste::TearDown() {
    JanelaDeTeste::recusaFechar = false;
    frame.reset();
    TesteComBanco::TearDown();
}

void QuadroDeTeste::preencheUsuario() {
    local->Logado = true;
    local->idUsuario = 7;
    local->nmLogin = QStringLiteral("maria");
    local->Nome = QStringLiteral("Maria Souza");
    local->nmFilial = QStringLiteral("Centro");
    local->idFilialUsuario = 1;
    local->CPF.clear();
    local->dtServidor = kAgora;
}

bool QuadroDeTeste::abreQuadro(bool loginOk, const QStringList& argumentos) {
    frame = std::make_unique<TfrmPrincipal>();
    auto& e = frame->Etapas;
    e.Login = [this, loginOk](bool primeiro) {
        ++logins;
        etapas.push_back(primeiro ? QStringLiteral("login") : QStringLiteral("novo login"));
        if (loginOk) preencheUsuario();
        if (loginOk && ajustaUsuario) ajustaUsuario();
        return loginOk;
    };
    // With `avisosDoQuadro` set, these four hooks stay as the frame has them.
    if (!avisosDoQuadro) {
        e.Novidades = [this] { etapas.push_back(QStringLiteral("novidades")); };
        e.MensagensInternas = [this] { etapas.push_back(QStringLiteral("mensagens")); };
        e.PendenciasDeAceite = [this] { etapas.push_back(QStringLiteral("pendências")); };
        e.AtualizaCPF = [this] { etapas.push_back(QStringLiteral("cpf")); };
    }
    e.CarregaOperacoes = [this] {
        etapas.push_back(QStringLiteral("operações"));
        local->Permissoes = permissoes;
        local->Negacoes = negacoes;
    };
    e.ProtocolosDevolvidos = [this] { etapas.push_back(QStringLiteral("protocolos")); };
    e.IniciaPrograma = [](const QString&, const QStringList&) {
        ADD_FAILURE() << "programa iniciado sem o teste esperar";
        return false;
    };
    return frame->FormCreate(argumentos);
}

QAction* QuadroDeTeste::acao(const QString& nome) const {
    auto* a = frame->findChild<QAction*>(nome);
    // ADD_FAILURE does not stop the test, so the caller goes on with null.
    if (!a) ADD_FAILURE() << "sem o item " << nome.toStdString();
    return a;
}
