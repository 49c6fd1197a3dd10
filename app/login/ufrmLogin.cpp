/*
 * Takes the user from program start to an accepted login: connect, look for a newer version,
 * settle the workstation's branch, then check login, password and branch. The constructor fills
 * the list of connections; FormShow schedules FormActivate, which calls ConectarServidor and
 * PosConexao and, when the command line brought full credentials, lblEntrarClick. The steps pass
 * their results on through objLocal. FecharComOK marks an accepted login, while m_encerrar marks
 * that the window is giving up, and FormActivate tests both to know whether to go on.
 */
#include "app/login/ufrmLogin.h"
#include "ui_ufrmLogin.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/login/ParametrosDeLogin.h"
#include "app/login/uAtualizacao.h"
#include "app/login/ufrmFilialDesteComputador.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <deque>

using qrv::db::Query;
using qrv::login::ArgumentosDoInstalador;
using qrv::login::ArquivoDoInstalador;
using qrv::login::BaixaArquivo;
using qrv::login::BaixaInstaladorConferido;
using qrv::login::ExecutarPrograma;
using qrv::login::GravaInstalador;
using qrv::login::ParametrosDeLogin;
using qrv::login::VersaoPublicada;
using qrv::login::ConsultaVersoes;

namespace {
// The connection choices outlive their window: objLocal->Conexao keeps the chosen one for the run.
std::deque<std::unique_ptr<TConexao>>& conexoesCriadas() {
    // The combo box items and objLocal->Conexao hold raw pointers to these objects. The list owns
    // them through unique_ptr and is only added to, so the addresses stay valid until the process
    // ends.
    static std::deque<std::unique_ptr<TConexao>> lista;
    return lista;
}

// A failure inside an event of the window is shown as the application shows any uncaught error.
template <typename F>
void protegido(F&& f) {
    // Exceptions must not travel through Qt's event loop. For FormActivate, started by a timer,
    // this is the only handler around the call.
    try {
        f();
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("ACONTECEU UM ERRO: \r") + QString::fromUtf8(e.what()), true);
    }
}

// A picture as PNG bytes (empty for no picture), as the login pictures are compared.
QByteArray BytesDaImagem(const QPixmap& imagem) {
    QByteArray bytes;
    if (imagem.isNull()) return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}
}  // namespace

TfrmLogin::TfrmLogin(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmLogin>()) {
    ui->setupUi(this);
    ArgumentosDaLinhaDeComando = QCoreApplication::arguments();
    // Cleared at construction, so the opener has to set these after creating the window and before
    // showing it.
    ParametroLogin.clear();
    ParametroSenha.clear();
    ParametroFilial = 0;
    FecharComOK = false;
    // Taken before AtualizaImagemLogin can replace the picture; it is the last fallback when no
    // company picture applies.
    ImagemPadrao = BytesDaImagem(ui->imgPrincipal->pixmap());
    CarregaImagensLogin();
    for (QWidget* w : {static_cast<QWidget*>(ui->lblnmPrograma), static_cast<QWidget*>(ui->lblEntrar)}) {
        QFont f = w->font();
        f.setStyleStrategy(QFont::PreferAntialias);
        w->setFont(f);
    }
    ui->lblMensagens->clear();

    // The built-in connection is written back at every start; then every "Conexao." section is a choice.
    objLocal->Servidor = kServidorPadrao;
    objLocal->Ini->writeString(QStringLiteral("Conexao.Principal"), QStringLiteral("Servidor"), kServidorPadrao);
    objLocal->Ini->writeString(QStringLiteral("Conexao.Principal"), QStringLiteral("Database"), kDatabasePadrao);
    LeConexoes();

    // The password's button shows or hides what was typed.
    QAction* mostra = ui->edtSenha->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                              QLineEdit::TrailingPosition);
    mostra->setObjectName(QStringLiteral("actMostraSenha"));
    // The action's data holds the state: 1 while the password is masked, 0 while it is readable.
    // It must flip together with the echo mode.
    mostra->setData(1);
    connect(mostra, &QAction::triggered, this, qrv::guarded([this, mostra] {
        const bool mascarada = mostra->data().toInt() == 1;
        ui->edtSenha->setEchoMode(mascarada ? QLineEdit::Normal : QLineEdit::Password);
        mostra->setData(mascarada ? 0 : 1);
    }));

    // activated fires only for a choice made by the user. setCurrentIndex in LeConexoes,
    // FormActivate and MontaFiliais therefore does not reconnect or reload the picture by itself.
    connect(ui->cmbConexao, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this](int i) { protegido([&] { cmbConexaoChange(i); }); }));
    connect(ui->cmbFilial, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] { AtualizaImagemLogin(); }));
    connect(ui->edtLogin, &QLineEdit::returnPressed, this, qrv::guarded([this] { ui->edtSenha->setFocus(); }));
    connect(ui->edtSenha, &QLineEdit::returnPressed, this, qrv::guarded([this] { ui->cmbFilial->setFocus(); }));
    // editingFinished comes on Enter and on leaving the field, often without any change. The
    // comparison with LoginTemp keeps the branch query, and the reset of the chosen branch, to
    // logins that really changed.
    connect(ui->edtLogin, &QLineEdit::editingFinished, this, qrv::guarded([this] {
        if (ui->edtLogin->text() == LoginTemp) return;
        LoginTemp = ui->edtLogin->text();
        protegido([&] { MontaFiliais(LoginTemp, 0); });
    }));
    connect(ui->lblEntrar, &QPushButton::clicked, this, qrv::guarded([this] { protegido([&] { lblEntrarClick(); }); }));
    // The filter catches what these widgets have no signal for: focus entering the login, Enter on
    // the branch list, and the mouse over the button.
    ui->edtLogin->installEventFilter(this);
    ui->cmbFilial->installEventFilter(this);
    ui->lblEntrar->installEventFilter(this);
}

TfrmLogin::~TfrmLogin() = default;

QColor TfrmLogin::ClarearCor(const QColor& cor, double fator) {
    // Each channel grows in proportion to itself and is held within 0 to 255. With a factor of
    // 0.3, 100 becomes 130, 220 would be 286 and stops at 255, and 0 stays 0, so black does not
    // lighten.
    auto clareia = [fator](int c) { return std::clamp(static_cast<int>(std::nearbyint(c + c * fator)), 0, 255); };
    return QColor(clareia(cor.red()), clareia(cor.green()), clareia(cor.blue()));
}

void TfrmLogin::PintaEntrar(double fator) {
    const QString cor = ClarearCor(objLocal->CorSistema, fator).name();
    // Only the fill takes the lightened colour; the border keeps the system colour, so the
    // button's outline stays visible.
    ui->shpEntrar->setStyleSheet(QStringLiteral("#shpEntrar { background: %1; border: 1px solid %2; border-radius: 8px; }"
                                                "#lblEntrar { color: %3; border: none; }")
                                     .arg(fator == 0 ? objLocal->CorSistema.name() : cor, objLocal->CorSistema.name(),
                                          objLocal->CorFontesLogin.name()));
}

bool TfrmLogin::eventFilter(QObject* obj, QEvent* event) {
    // The text on entry is the reference against which editingFinished decides whether the login
    // changed.
    if (obj == ui->edtLogin && event->type() == QEvent::FocusIn) LoginTemp = ui->edtLogin->text();
    if (obj == ui->cmbFilial && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Enter on the branch list logs in. Returning true consumes the key, so the combo box does
        // not handle it as well.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            protegido([&] { lblEntrarClick(); });
            return true;
        }
    }
    if (obj == ui->lblEntrar && event->type() == QEvent::Enter) PintaEntrar(0.3);
    if (obj == ui->lblEntrar && event->type() == QEvent::Leave) PintaEntrar(0.2);
    return TfrmSimples::eventFilter(obj, event);
}

void TfrmLogin::LeConexoes() {
    ui->cmbConexao->clear();
    const QString prefixo = QStringLiteral("Conexao.");
    for (const QString& secao : objLocal->Ini->sections()) {
        if (!secao.startsWith(prefixo, Qt::CaseSensitive)) continue;
        auto c = std::make_unique<TConexao>();
        // "Conexao.Principal" yields the name "Principal".
        c->NomeDaConexao = secao.mid(prefixo.size());
        c->Servidor = objLocal->Ini->readString(secao, QStringLiteral("Servidor"));
        c->Database = objLocal->Ini->readString(secao, QStringLiteral("Database"));
        // The item gets the raw address before ownership moves to the list; after the move c is
        // empty and c.get() would give null.
        ui->cmbConexao->addItem(c->NomeDaConexao, QVariant::fromValue(static_cast<void*>(c.get())));
        conexoesCriadas().push_back(std::move(c));
    }
    ui->cmbConexao->setCurrentIndex(ui->cmbConexao->count() > 0 ? 0 : -1);
    // With a single connection there is nothing to choose, so the list stays hidden.
    const bool varias = ui->cmbConexao->count() > 1;
    ui->lblConexao->setVisible(varias);
    ui->cmbConexao->setVisible(varias);
}

void TfrmLogin::FormShow() {
    // The window can be shown more than once, but connecting and the update check must run a
    // single time.
    if (m_ativada) return;
    m_ativada = true;
    // Activation runs once the window is up, inside its own message loop.
    QTimer::singleShot(0, this, [this] { protegido([&] { FormActivate(); }); });
}

void TfrmLogin::Encerra() {
    m_encerrar = true;
    FecharComOK = false;
    done(qrv::ui::mrCancel);
}

void TfrmLogin::Espera(int ms) {
    if (ms <= 0) return;
    // Pending paints are handled before the thread sleeps, otherwise the message just set could
    // stay invisible. The window does not respond during the sleep itself.
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(ms));
}

// Each step depends on the one before: PosConexao queries through the connection ConectarServidor
// opened, and logging in needs the workstation's branch settled. An early return leaves the window
// closed or about to close, except the last one, which leaves it ready for the password.
void TfrmLogin::FormActivate() {
    ui->lblnmPrograma->setText(objLocal->nmSistema);
    ui->lblnmPrograma->setStyleSheet(ui->lblnmPrograma->styleSheet() +
                                     QStringLiteral("color: %1;").arg(objLocal->CorSistema.name()));
    ui->lbldsPrograma->setText(objLocal->dsSistema);
    ui->lblVersao->setText(QStringLiteral("Versão ") + objLocal->Versao);
    PintaEntrar(0);
    MostraCamposLogin(false);
    ui->ProgressBar1->hide();

    // An empty combo box has no current data, and the pointer taken from it below would be null.
    if (ui->cmbConexao->count() == 0) {
        MSG_OK(QStringLiteral("Não foi encontrada nenhuma configuração de conexão.\rEntre em contato com o DASKOR."), true);
        Encerra();
        return;
    }
    for (int i = 0; i < ui->cmbConexao->count(); ++i) {
        const auto* c = static_cast<TConexao*>(ui->cmbConexao->itemData(i).value<void*>());
        // Server and database must both match the ones given as parameters. Without a match the
        // first connection stays selected, as LeConexoes left it.
        if (c->Servidor == ParametroServidor && c->Database == ParametroDatabase) {
            ui->cmbConexao->setCurrentIndex(i);
            break;
        }
    }
    auto* escolhida = static_cast<TConexao*>(ui->cmbConexao->currentData().value<void*>());
    // ConectaBD is given only the error text, so the chosen connection has to be in objLocal
    // before ConectarServidor runs.
    objLocal->Conexao = escolhida;
    objLocal->Servidor = escolhida->Servidor;
    objLocal->DataBase = escolhida->Database;
    if (!ConectarServidor(QStringLiteral("Localizando servidor..."))) {
        MSG_OK(QStringLiteral("ERRO: Não foi possível conectar ao banco de dados."), true);
        Encerra();
        return;
    }
    // In each case where PosConexao returns false it has already closed the window.
    if (!PosConexao()) return;

    if (!ParametroLogin.isEmpty() && !ParametroSenha.isEmpty() && ParametroFilial > 0) {
        MontaFiliais(ParametroLogin, ParametroFilial);
        // MontaFiliais falls back to the prompt when the given branch is not among the user's. The
        // first listed branch is taken then, because lblEntrarClick refuses index 0.
        if (ui->cmbFilial->currentIndex() <= 0 && ui->cmbFilial->count() > 1) ui->cmbFilial->setCurrentIndex(1);
        lblEntrarClick();
        if (FecharComOK || m_encerrar) return;
        // The command line did not log in: the user types it.
    }
    // A restart passes the login and the branch, never the password: the login comes filled in.
    const QString loginDado = ParametroLogin;
    const int filialDada = ParametroFilial;
    // lblEntrarClick falls back on these values while the fields are empty. Once the attempt is
    // over they must go, so that only what is typed counts; the copies above keep the login and
    // branch for filling in.
    ParametroLogin.clear();
    ParametroSenha.clear();
    ParametroFilial = 0;
    MostraCamposLogin(true);
    ui->lblMensagens->setText(QStringLiteral("Digite seu login e senha para acesso ao sistema"));
    if (!loginDado.isEmpty() && ui->edtLogin->text().isEmpty()) {
        ui->edtLogin->setText(loginDado);
        // Filling the field by code does not send editingFinished, so the branches are loaded
        // here. Setting LoginTemp to the same text keeps the list, with its preselected branch,
        // from being rebuilt when the user leaves the field.
        LoginTemp = loginDado;
        MontaFiliais(loginDado, filialDada);
        ui->edtSenha->setFocus();
        return;
    }
    ui->edtLogin->setFocus();
}

// The connection list also needs more than one entry to appear; the other widgets follow Mostrar
// alone.
void TfrmLogin::MostraCamposLogin(bool Mostrar) {
    const bool varias = ui->cmbConexao->count() > 1;
    ui->lblConexao->setVisible(Mostrar && varias);
    ui->cmbConexao->setVisible(Mostrar && varias);
    for (QWidget* w : {static_cast<QWidget*>(ui->lblLogin), static_cast<QWidget*>(ui->edtLogin),
                       static_cast<QWidget*>(ui->lblSenha), static_cast<QWidget*>(ui->edtSenha),
                       static_cast<QWidget*>(ui->lblFilial), static_cast<QWidget*>(ui->cmbFilial),
                       static_cast<QWidget*>(ui->lblEntrar), static_cast<QWidget*>(ui->shpEntrar)})
        w->setVisible(Mostrar);
}

bool TfrmLogin::ConectarServidor(const QString& Mensagem) {
    ui->lblMensagens->setText(Mensagem);
    // repaint draws at once. A normal update would wait for the event loop, which does not run
    // while ConectaBD is working.
    ui->lblMensagens->repaint();
    Espera(EsperaAntesDeConectarMs);
    QString erro;
    bool ok = false;
    try {
        ok = objLocal->ConectaBD(erro);
    } catch (const std::exception&) {
        // An exception gives false without a message here; FormActivate and cmbConexaoChange each
        // show their own.
        ui->lblMensagens->clear();
        return false;
    }
    if (!erro.isEmpty()) MSG_OK(QStringLiteral("Erro: ") + erro, true);
    return ok;
}

// Same steps as the start, but a failed connection leaves the window open so that another server
// can be chosen.
void TfrmLogin::cmbConexaoChange(int indice) {
    if (indice < 0) return;
    auto* c = static_cast<TConexao*>(ui->cmbConexao->itemData(indice).value<void*>());
    objLocal->Conexao = c;
    objLocal->Servidor = c->Servidor;
    objLocal->DataBase = c->Database;
    if (ConectarServidor(QStringLiteral("Localizando servidor: ") + c->NomeDaConexao)) PosConexao();
    else MSG_OK(QStringLiteral("Não foi possível conectar! Escolha outro servidor."), true);
}

bool TfrmLogin::PosConexao() {
    bool obrigatoria = false;
    // A false from VerificaAtualizacao does not always end the login. Declining an optional update
    // leaves both flags false and the login goes on; a failed download of a mandatory one has
    // obrigatoria set, and a started installer has m_encerrar set, and both close the window.
    if (!VerificaAtualizacao(obrigatoria) && (obrigatoria || m_encerrar)) {
        Encerra();
        return false;
    }
    try {
        return DefineFilialDoComputador();
    } catch (const std::exception&) {
        done(qrv::ui::mrCancel);
        return false;
    }
}

bool TfrmLogin::DefineFilialDoComputador() {
    // The host name identifies the workstation, and the procedure hands back the key of its
    // segComputador row.
    qrv::db::StoredProc registro(DM->ADOConnection1, QStringLiteral("SPIsegComputador"));
    registro.setValue("@nmComputador", QSysInfo::machineHostName());
    registro.execProc();
    const int idComputador = registro.asInteger("@idComputador");

    Query q(DM->ADOConnection1);
    // The LEFT JOINs keep the workstation's row when its branches are not set; inner joins would
    // return nothing for exactly the computers that still have to be asked.
    q.setSql(QStringLiteral("SELECT C.idFilialAdministrativa, FA.nmFilial AS nmFilialAdministrativa, C.idFilial, F.nmFilial\n"
                            "  FROM segComputador C\n"
                            "  LEFT JOIN tbgFilial FA ON FA.idFilial = C.idFilialAdministrativa\n"
                            "  LEFT JOIN tbgFilial F ON F.idFilial = C.idFilial\n"
                            " WHERE C.idComputador = :id"));
    q.bind("id", idComputador).open();
    objLocal->idFilialAdministrativa = q.asInteger("idFilialAdministrativa");
    objLocal->nmFilialAdministrativa = q.asString("nmFilialAdministrativa").trimmed();
    objLocal->idFilialComputador = q.asInteger("idFilial");
    objLocal->nmFilialComputador = q.asString("nmFilial").trimmed();
    if (objLocal->idFilialComputador > 0) return true;

    TfrmFilialDesteComputador dialogo;
    dialogo.idRegistroComputador = idComputador;
    // The dialog has stored the choice in the database itself; here it is only copied to objLocal
    // for this run.
    if (qrv::ui::dialogos().executaModal(dialogo) == qrv::ui::mrOk) {
        objLocal->idFilialComputador = dialogo.cmbFilial()->currentData().toInt();
        objLocal->nmFilialComputador = dialogo.cmbFilial()->currentText();
        objLocal->ContinuaAposLogin = true;
        return true;
    }
    // Cancelling the dialog gives up the whole login, since later steps count on the workstation
    // having a branch.
    objLocal->ContinuaAposLogin = false;
    Encerra();
    return false;
}

bool TfrmLogin::BaixaInstalador(const QString& URL, QByteArray& dados) {
    return BaixaArquivo(URL, dados, [this](qint64 recebidos, qint64 total) {
        // Without a known total there is no percentage to show, so the bar and text stay as they
        // are.
        if (total <= 0) return;
        // Counting in units of 1024 bytes keeps large files within an int, and the added 1 keeps
        // the maximum above 0, which Qt would show as a busy bar. For 2,560,000 bytes the maximum
        // is 2501; at 1,280,000 received the value is 1250 and the text reads 50,00%.
        ui->ProgressBar1->setMaximum(static_cast<int>(total / 1024) + 1);
        ui->ProgressBar1->setValue(static_cast<int>(recebidos / 1024));
        ui->ProgressBar1->show();
        const double pct = double(recebidos) / double(total) * 100.0;
        ui->lblMensagens->setText(QStringLiteral("Baixando o arquivo de instalação...  ") +
                                  QString::number(pct, 'f', 2).replace('.', ',') + '%');
        // Lets the bar and text repaint between reports while the download is still running.
        QCoreApplication::processEvents();
    });
}

// True means the login goes on with the running version. False means the update was declined,
// failed or was started; Obrigatoria and m_encerrar tell PosConexao which of these it was.
bool TfrmLogin::VerificaAtualizacao(bool& Obrigatoria) {
    Obrigatoria = false;
    // The login and branch of the command line go to the installer's command line (never the password).
    const ParametrosDeLogin p = ParametrosDeLogin::DaLinhaDeComando(ArgumentosDaLinhaDeComando);
    // Only values present on the command line replace those in objLocal, so a missing one does not
    // erase what is there.
    if (!p.Login.isEmpty()) objLocal->nmLogin = p.Login;
    if (!p.Servidor.isEmpty()) objLocal->Servidor = p.Servidor;
    if (!p.Database.isEmpty()) objLocal->DataBase = p.Database;
    if (!p.Filial.isEmpty()) objLocal->idFilialUsuario = p.FilialComoNumero();

    ui->lblMensagens->setText(QStringLiteral("Procurando atualizações..."));
    const VersaoPublicada v = ConsultaVersoes(DM->ADOConnection1, objLocal->nmSistema, objLocal->nnVersao1,
                                              objLocal->nnVersao2, objLocal->nnVersao3, objLocal->nnVersao4);
    if (!v.existe) return true;
    if (v.obrigatoria) {
        // Three cases: a mandatory version is forced; with possuiUltimaObrigatoria set the user
        // may decline; with neither flag the update is forced as well, although v.obrigatoria is
        // false.
        Obrigatoria = true;
    } else if (v.possuiUltimaObrigatoria) {
        if (MSG_SIM_NAO(QStringLiteral("Existe uma nova versão deste programa: ") + v.nnVersao +
                        QStringLiteral("\r\rDESEJA ATUALIZAR?")) != qrv::ui::mrYes)
            return false;
    } else {
        Obrigatoria = true;
    }

    const QString arquivo = ArquivoDoInstalador(v);

    if (Obrigatoria) {
        ui->lblMensagens->setText(QStringLiteral("Atualização obrigatória encontrada!"));
        Espera(EsperaAtualizacaoObrigatoriaMs);
    }
    ui->lblMensagens->setText(QStringLiteral("Baixando o arquivo de instalação..."));
    QByteArray dados;
    // BaixaInstaladorConferido gets the transfer as a callback, so this window can show the
    // progress. It returns the reason for a failure, empty on success, and dados is written to
    // disk only in the latter case.
    const QString falha = BaixaInstaladorConferido(v, objLocal->PaginaDeSuporte, dados,
                                                   [this](const QString& url, QByteArray& d) { return BaixaInstalador(url, d); });
    ui->ProgressBar1->hide();
    if (!falha.isEmpty()) {
        MSG_OK(falha, true);
        ui->lblMensagens->clear();
        return false;
    }
    // An installer that cannot be written does not stop the login: true lets it go on with the
    // running version.
    if (!GravaInstalador(arquivo, dados)) {
        ui->lblMensagens->clear();
        return true;
    }
    ExecutarPrograma(arquivo, ArgumentosDoInstalador(v, objLocal->nmLogin, objLocal->idFilialUsuario));
    // Needed for optional updates too: with Obrigatoria false, this flag alone makes PosConexao
    // close the window while the installer runs.
    m_encerrar = true;
    return false;
}

void TfrmLogin::CarregaImagensLogin() {
    Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idImagem, imgLogin, nmFantasiaEmpresa FROM segImagemSistemas ORDER BY nmFantasiaEmpresa"));
    q.open();
    // The key is the company's trade name, the same text DicionarioFiliais holds for each branch,
    // so AtualizaImagemLogin goes from branch to name to picture without a query.
    for (; !q.eof(); q.next()) DicionarioImagens.insert(q.asString("nmFantasiaEmpresa"), q.value("imgLogin").toByteArray());
}

void TfrmLogin::AtualizaImagemLogin() {
    const int idFilial = ui->cmbFilial->currentIndex() > 0 ? ui->cmbFilial->currentData().toInt() : 0;
    const QString fantasia = idFilial > 0 ? DicionarioFiliais.value(idFilial) : QString();
    // The search runs from the specific to the general: the picture of the branch's company, then
    // the one filed under kTodasAsEmpresas, then the picture of the form's design. An entry with
    // empty bytes counts as missing.
    QByteArray imagem = DicionarioImagens.value(fantasia);
    if (imagem.isEmpty()) imagem = DicionarioImagens.value(kTodasAsEmpresas);
    if (imagem.isEmpty()) imagem = ImagemPadrao;
    // Nothing that applies (no design picture either): the previous company's picture goes away.
    if (!imagem.isEmpty() && imagem == m_imagemMostrada) return;
    QPixmap p;
    if (!imagem.isEmpty()) p.loadFromData(imagem);
    ui->imgPrincipal->setPixmap(p);
    // Remembering the bytes lets a change between branches of one company skip decoding the same
    // picture again.
    m_imagemMostrada = imagem;
}

void TfrmLogin::MontaFiliais(const QString& Login, int Filial) {
    Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT F.idFilial, F.nmFilial, U.idFilial AS idFilialAtual, E.nmFantasia\n"
                            "  FROM tbgFilial F\n"
                            "  JOIN segVisibilidadeFilial VF ON VF.idFilial = F.idFilial\n"
                            "  JOIN segUsuario U ON U.idPessoa = VF.idUsuario\n"
                            "  JOIN tbgEmpresa E ON E.idEmpresa = F.idEmpresa\n"
                            " WHERE U.nmLogin = :login AND COALESCE(F.flDesativada, 0) = 0\n"
                            " ORDER BY fnSemAcento(F.nmFilial), F.nmFilial"));
    q.bind("login", Login).open();
    ui->cmbFilial->clear();
    // The prompt holds index 0; FormActivate and lblEntrarClick take an index of 0 or below as no
    // branch chosen. An unknown login leaves only this entry.
    ui->cmbFilial->addItem(QStringLiteral("-- Selecione sua filial --"));
    int atual = 0;
    for (; !q.eof(); q.next()) {
        ui->cmbFilial->addItem(q.asString("nmFilial"), q.asInteger("idFilial"));
        DicionarioFiliais.insert(q.asInteger("idFilial"), q.asString("nmFantasia"));
        atual = q.asInteger("idFilialAtual");
    }
    // A requested branch comes first, then the only branch of a user who has just one (prompt plus
    // one makes 2), then the user's current one. With branches 3 and 8 listed and 8 current, the
    // index is 2. findData gives -1 for a branch not listed, which max turns into the prompt.
    int indice = 0;
    if (Filial > 0) indice = std::max(0, ui->cmbFilial->findData(Filial));
    else if (ui->cmbFilial->count() == 2) indice = 1;
    else indice = std::max(0, ui->cmbFilial->findData(atual));
    ui->cmbFilial->setCurrentIndex(indice);
    // Setting the index by code does not fire activated, so the picture is refreshed explicitly.
    AtualizaImagemLogin();
}

void TfrmLogin::lblEntrarClick() {
    // The values may come from the fields or, during the automatic attempt, from the command line.
    // A message appears only when both sources are empty.
    if (ParametroLogin.isEmpty() && ui->edtLogin->text().isEmpty()) {
        MSG_OK(QStringLiteral("Digite o login do usuário."), true);
        ui->edtLogin->setFocus();
        return;
    }
    if (ParametroSenha.isEmpty() && ui->edtSenha->text().isEmpty()) {
        MSG_OK(QStringLiteral("Digite a senha do usuário."), true);
        ui->edtSenha->setFocus();
        return;
    }
    if (ui->cmbFilial->currentIndex() <= 0) {
        MSG_OK(QStringLiteral("Selecione uma filial."), true);
        return;
    }
    // Login and password are taken as a pair from one source. Anything typed in either field makes
    // both come from the fields, so a typed login is never combined with the command line's
    // password.
    const bool digitados = !ui->edtLogin->text().isEmpty() || !ui->edtSenha->text().isEmpty();
    const QString login = digitados ? ui->edtLogin->text() : ParametroLogin;
    const QString senha = digitados ? ui->edtSenha->text() : ParametroSenha;

    Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idPessoa FROM segUsuario WHERE nmLogin = :login"));
    q.bind("login", login).open();
    // 0 stands for a login that does not exist.
    const int idPessoa = q.eof() ? 0 : q.asInteger("idPessoa");
    if (idPessoa <= 0) {
        MSG_OK(QStringLiteral("Login ínválido!"), true);
        return;
    }
    const int idFilial = ui->cmbFilial->currentData().toInt();
    // Fazer_Login decides on the password. After a refusal the typed values stay in the fields, so
    // the user can correct them.
    if (!objLocal->Fazer_Login(login, senha, idFilial)) {
        ui->edtLogin->setFocus();
        return;
    }
    // The chosen branch becomes the user's current one only now that the password was accepted.
    GravaFilialDoUsuario(idPessoa, idFilial);
    // The password leaves the field before the window closes.
    ui->edtSenha->clear();
    MostraCamposLogin(false);
    ui->imgPrincipal->setVisible(true);
    // Set before done, because FormActivate reads it when this click was its automatic attempt,
    // and then stops without showing the fields.
    FecharComOK = true;
    done(qrv::ui::mrOk);
}

void TfrmLogin::GravaFilialDoUsuario(int idPessoa, int idFilial) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUsegUsuario_idFilial"));
    sp.setValue("@idPessoa", idPessoa);
    sp.setValue("@idFilial", idFilial);
    sp.execProc();
    // The branch's name and administrative branch are read from its own row. They fill the user's
    // fields of objLocal, apart from the workstation's branch set in DefineFilialDoComputador.
    Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT nmFilial, idFilialAdministrativa FROM tbgFilial WHERE idFilial = :id"));
    q.bind("id", idFilial).open();
    // Both fields receive the same key and must stay equal after a login.
    objLocal->idFilialUsuario = idFilial;
    objLocal->idLocal = idFilial;
    objLocal->nmFilial = q.asString("nmFilial").trimmed();
    objLocal->idFilialAdministrativaUsuario = q.asInteger("idFilialAdministrativa");
}
