/*
 * Lets the user search, insert and alter natural persons. MontaQry builds the list, SetFields
 * copies the row found into the edits and the id fields, and the Monta methods refill the lists
 * and select those keys. On saving, tbtGravaClick has the typed values validated before Grava, and
 * SetInsert and SetUpdate hand the page to the procedures through DadosDaTela. The lists are
 * filled through the shared qryDados, so one fill must be over before the next begins. Two orders
 * matter: the birth state comes before its city, and the profession before the retirement type.
 */
#include "registers/ufrmCadPessoaFisica.h"

#include "ui_ufrmCadPessoaFisica.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "platform/core/Textos.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Tag.h"
#include "registers/ConsultaDePessoas.h"
#include "registers/RegrasDePessoa.h"
#include "registers/Seletores.h"
#include "registers/ufrmCadCidade.h"
#include "registers/ufrmCadEstadoCivil.h"
#include "registers/ufrmCadProfissao.h"
#include "registers/ufrmCadReligiao.h"
#include "registers/ufrmCadTipoAposentadoria.h"
#include "registers/ufrmUltimoDesejo.h"
#include "platform/core/ExceptionGuard.h"

#include <QSignalBlocker>

using namespace qrv::registros::pessoas;
using namespace qrv::registers;

QRV_REGISTRA_JANELA(TfrmCadPessoaFisica)

namespace {

// The order must match the items the constructor adds to cmbLocalizaPor, because MontaQry compares
// these values with its current index. A new search column therefore goes to the same position in
// both places.
enum ColunaDeBusca { kNome, kNomeSocial, kTelefone, kRG, kCPF };

// These texts are first items of key 0, so a list left on one of them yields 0, which stands for
// no choice.
const QString kSemEstado = QStringLiteral("---");
const QString kSemCidade = QStringLiteral("-- NÃO DEFINIDA -");
const QString kSemTipo = QStringLiteral("-- SELECIONE UM TIPO --");

}  // namespace

TfrmCadPessoaFisica::TfrmCadPessoaFisica(QWidget* parent)
    : TfrmCadPessoa(QStringLiteral("SPNItbgPessoaFisica4"), QStringLiteral("SPNUtbgPessoaFisica4"),
                    QStringLiteral("SPNDtbgPessoaFisica"), parent),
      ui(std::make_unique<Ui::FormPessoaFisica>()) {
    MontaDados(*ui);
    EdtNmPessoa = ui->EdtNmPessoa;
    EdtDtFalecimento = ui->EdtDtFalecimento;
    qrv::ui::setTag(this, 102022000);
    qrv::ui::setTag(tbtInclui, 102022001);
    qrv::ui::setTag(tbtAltera, 102022002);
    qrv::ui::setTag(tbtExclui, 102022005);
    cmbLocalizaPor->addItems({QStringLiteral("Nome"), QStringLiteral("Nome Social"), QStringLiteral("Telefone"),
                              QStringLiteral("RG"), QStringLiteral("CPF")});

    LimitaPelaAssinatura({{ui->EdtNmPessoa, "@nmPessoa"},
                          {ui->EdtDsApelido, "@dsApelido"},
                          {ui->edtDsNomeSocial, "@dsNomeSocial"},
                          {ui->EdtCdRG, "@cdRG"},
                          {ui->EdtCdTelefones, "@cdTelefones"},
                          {ui->EdtDsEmail, "@dsEmail"}});

    AoSair(ui->EdtCdCPF, [this] { EdtCdCPFExit(); });
    // QComboBox emits activated when the user picks an item, not on setCurrentIndex, so the
    // refills made by SetFields and tbtIncluiClick do not trigger these handlers. A state picked
    // by hand passes city 0, since the city selected before belongs to another state.
    connect(ui->cmbEstadoNascimento, &QComboBox::activated, this, qrv::guarded([this] { MontaCidadeNascimento(0); }));
    connect(ui->cmbProfissao, &QComboBox::activated, this, qrv::guarded([this] { cmbProfissaoChange(); }));
    connect(ui->btnEstadoCivil, &QAbstractButton::clicked, this,
            qrv::guarded([this] { EscolheNaLista<TfrmCadEstadoCivil>(idEstadoCivil, [this] { MontaEstadoCivil(); }); }));
    connect(ui->btnProfissao, &QAbstractButton::clicked, this, qrv::guarded([this] {
        // MontaProfissao selects the picked profession in code, which emits no activated signal,
        // so the retirement type has to be brought up to date by an explicit call.
        EscolheNaLista<TfrmCadProfissao>(idProfissao, [this] {
            MontaProfissao();
            cmbProfissaoChange();
        });
    }));
    connect(ui->btnCidadeNascimento, &QAbstractButton::clicked, this,
            qrv::guarded([this] { EscolheNaLista<TfrmCadCidade>(idCidadeNascimento, [this] { RetornaCidadeNascimento(); }); }));
    connect(ui->BtnReligiao, &QAbstractButton::clicked, this,
            qrv::guarded([this] { EscolheNaLista<TfrmCadReligiao>(idReligiao, [this] { MontaReligiao(); }); }));
    connect(ui->BtnTipoAposentadoria, &QAbstractButton::clicked, this, qrv::guarded([this] {
        EscolheNaLista<TfrmCadTipoAposentadoria>(idTipoAposentadoria, [this] { MontaTipoAposentadoria(); });
    }));
    connect(ui->btnUltimoDesejo, &QAbstractButton::clicked, this, qrv::guarded([this] { btnUltimoDesejoClick(); }));
}

TfrmCadPessoaFisica::~TfrmCadPessoaFisica() = default;

// ---- Show, insert, alter, save -----------------------------------------------------------------------

void TfrmCadPessoaFisica::tbtIncluiClick() {
    TfrmCadPessoa::tbtIncluiClick();
    // When the base refused the insert, the page keeps the keys and lists it had.
    if (NaoInclui) return;
    // A new person starts with gender key 1 selected, while the keys reset on the next line start
    // at 0, the item for no choice.
    idGenero = 1;
    idEstadoCivil = idProfissao = idCidadeNascimento = idReligiao = idTipoAposentadoria = 0;
    MontaGenero();
    MontaEstadoNascimento(0);
    MontaCidadeNascimento(0);
    MontaEstadoCivil();
    MontaProfissao();
    MontaTipoAposentadoria();
    MontaReligiao();
    HabilitaTipoAposentadoria(true);
    // Last wishes belong to a saved person.
    ui->btnUltimoDesejo->setEnabled(false);
}

void TfrmCadPessoaFisica::tbtAlteraClick() {
    TfrmCadPessoa::tbtAlteraClick();
    // Undoes the disabling done by tbtIncluiClick: a person being altered already has a key for
    // the last wishes to hang on.
    if (!NaoAltera) ui->btnUltimoDesejo->setEnabled(true);
}

void TfrmCadPessoaFisica::tbtGravaClick() {
    TPessoaDigitada p;
    p.nome = ui->EdtNmPessoa->text();
    // A combo box without a selection has index -1, so this tells a missing gender apart from the
    // first item, whose index is 0.
    p.temGenero = ui->cmbGenero->currentIndex() >= 0;
    p.rg = ui->EdtCdRG->text();
    p.cpf = RetornaNumeros(ui->EdtCdCPF->text());
    // displayText gives the date as the edit shows it, whereas text() would leave out the blanks
    // of an input mask. DadosDaTela reads the dates the same way, so what is validated here is
    // what is saved.
    p.nascimento = ui->EdtDtNascimento->displayText();
    p.falecimento = ui->EdtDtFalecimento->displayText();
    p.foneSMS = RetornaNumeros(ui->medtFoneSMS->text());
    p.telefones = ui->EdtCdTelefones->text();
    p.email = ui->EdtDsEmail->text();
    // The rules return one refusal with its message and field; IncluiTitular selects the stricter
    // set, and the date comes from the session instead of this computer's clock.
    const TRecusaPessoa recusa = ValidaPessoaFisica(p, IncluiTitular, Sessao().dtServidor);
    if (recusa.aceita()) {
        Grava();
        return;
    }
    MSG_OK(recusa.mensagem);
    QWidget* campo = nullptr;
    // Maps the refused field to its widget so the user lands where the correction is needed. For a
    // refused CPF the message appears first, then EdtCdCPF takes the focus; with Nenhum the
    // pointer stays null and the focus is left where it is. A new value of TCampoPessoa needs a
    // case here.
    switch (recusa.campo) {
        case TCampoPessoa::Nome: campo = ui->EdtNmPessoa; break;
        case TCampoPessoa::Genero: campo = ui->cmbGenero; break;
        case TCampoPessoa::RG: campo = ui->EdtCdRG; break;
        case TCampoPessoa::CPF: campo = ui->EdtCdCPF; break;
        case TCampoPessoa::Nascimento: campo = ui->EdtDtNascimento; break;
        case TCampoPessoa::Falecimento: campo = ui->EdtDtFalecimento; break;
        case TCampoPessoa::FoneSMS: campo = ui->medtFoneSMS; break;
        case TCampoPessoa::Email: campo = ui->EdtDsEmail; break;
        case TCampoPessoa::Nenhum: break;
    }
    if (campo) campo->setFocus();
}

// ---- The register's steps ------------------------------------------------------------------------------

void TfrmCadPessoaFisica::MontaQry(bool PreencherCampos) {
    // Clearing comes first because the conditions below bind their parameters while the text is
    // still being collected in condicoes; a later clear would drop those values.
    QRY.clear();
    QString condicoes;
    if (FiltraPelaChave(PreencherCampos)) {
        condicoes += QStringLiteral(" AND P.idPessoa = :ChaveID");
        QRY.bind("ChaveID", ChaveID);
    }
    // The typed text counts only in a search. CondicaoLocaliza returns a bare condition and needs
    // the AND put in front, while CondicaoIgual and CondicaoNome bring their own. RG and CPF are
    // matched whole, and the CPF goes through RetornaNumeros as it does on saving, so both sides
    // are compared in the same form.
    if (Op == TOperacao::l) {
        const QString texto = EdtTextoLocaliza->text();
        switch (cmbLocalizaPor->currentIndex()) {
            case kNomeSocial: condicoes += QStringLiteral(" AND ") + CondicaoLocaliza(QStringLiteral("P.dsNomeSocial")); break;
            case kTelefone: condicoes += QStringLiteral(" AND ") + CondicaoLocaliza(QStringLiteral("P.cdTelefones")); break;
            case kRG: condicoes += CondicaoIgual(QStringLiteral("P.cdRG"), texto.trimmed()); break;
            case kCPF: condicoes += CondicaoIgual(QStringLiteral("P.cdCPF"), RetornaNumeros(texto)); break;
            default: condicoes += CondicaoNome(QStringLiteral("P"));
        }
    }
    condicoes += CondicaoLocalizaID(QStringLiteral("P.idPessoa"));
    // Both builders receive the same conditions, which refer to the person record by the alias P,
    // so each has to keep that alias in its query.
    if (LeBuscaPorPaginas())
        QRY.add(PaginaDePessoasFisicas(QRY.connection(), condicoes));
    else
        QRY.add(ListaDePessoasFisicas(QRY.connection(), condicoes, LimiteDaLista(20)));
}

void TfrmCadPessoaFisica::SetVisible() {
    using namespace qrv::ui;
    // The first argument is a field of QRY, so the paged query and the limited list must both
    // return these names.
    AdicionaColuna(QStringLiteral("nmPessoa"), QStringLiteral("Nome"), 250, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dtNascimento"), QStringLiteral("Nascimento"), 70, dbg, TDateColumn);
    AdicionaColuna(QStringLiteral("dtFalecimento"), QStringLiteral("Falecimento"), 70, dbg, TDateColumn);
    AdicionaColuna(QStringLiteral("cdCPF"), QStringLiteral("CPF"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdRG"), QStringLiteral("RG"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dsApelido"), QStringLiteral("Apelido"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dsEstadoCivil"), QStringLiteral("Estado Civil"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmProfissao"), QStringLiteral("Profissão"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmCidade"), QStringLiteral("Naturalilade"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmReligiao"), QStringLiteral("Religião"), 100, dbg, TSemFormato);
}

// The keys are read from the lists and not from the id fields, which only say what a refill should
// select. Picking a profession by hand, for example, changes cmbProfissao and leaves idProfissao
// as it was. The retirement type is read even while its list is disabled, so the item selected
// there is what gets saved.
qrv::registros::pessoas::DadosDaPessoa TfrmCadPessoaFisica::DadosDaTela() const {
    qrv::registros::pessoas::DadosDaPessoa p;
    p.idPessoa = static_cast<int>(ChaveID);
    p.flPessoaFisica = true;
    p.nmPessoa = ui->EdtNmPessoa->text();
    p.cdTelefones = ui->EdtCdTelefones->text();
    p.dsEmail = ui->EdtDsEmail->text();
    p.cdFoneSMS = RetornaNumeros(ui->medtFoneSMS->text());
    p.dtNascimento = ui->EdtDtNascimento->displayText();
    p.dtFalecimento = ui->EdtDtFalecimento->displayText();
    p.cdCPF = RetornaNumeros(ui->EdtCdCPF->text());
    p.cdRG = ui->EdtCdRG->text();
    p.dsApelido = ui->EdtDsApelido->text();
    p.dsNomeSocial = ui->edtDsNomeSocial->text();
    // No gender chosen is saved as the first one.
    p.idGenero = CbbChave(ui->cmbGenero);
    p.idEstadoCivil = CbbChave(ui->cmbEstadoCivil);
    p.idProfissao = CbbChave(ui->cmbProfissao);
    p.idCidadeNascimento = CbbChave(ui->cmbCidadeNascimento);
    p.idReligiao = CbbChave(ui->cmbReligiao);
    p.idTipoAposentadoria = CbbChave(ui->cbbTipoAposentadoria);
    return p;
}

void TfrmCadPessoaFisica::SetInsert() { qrv::registros::pessoas::PreencheParametros(SPI, DadosDaTela()); }

void TfrmCadPessoaFisica::SetUpdate() { qrv::registros::pessoas::PreencheParametros(SPU, DadosDaTela(), Sessao().nmLogin); }

void TfrmCadPessoaFisica::SetFields() {
    // With no row found, the page and ChaveID stay as they were.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idPessoa");
    // The grid shows nmPessoa, but the edit takes nmPessoaOriginal: its text is written back as
    // the name on saving, so it has to start from this field.
    ui->EdtNmPessoa->setText(QRY.asString("nmPessoaOriginal").trimmed());
    ui->edtDsNomeSocial->setText(QRY.asString("dsNomeSocial").trimmed());
    ui->EdtDsApelido->setText(QRY.asString("dsApelido").trimmed());
    ui->medtFoneSMS->setText(QRY.asString("cdFoneSMS").trimmed());
    ui->EdtCdTelefones->setText(QRY.asString("cdTelefones").trimmed());
    ui->EdtDsEmail->setText(QRY.asString("dsEmail").trimmed());
    ui->EdtCdCPF->setText(QRY.asString("cdCPF").trimmed());
    ui->EdtCdRG->setText(QRY.asString("cdRG").trimmed());
    ui->EdtDtNascimento->setText(DataParaCampo(QRY.value("dtNascimento")));
    ui->EdtDtFalecimento->setText(DataParaCampo(QRY.value("dtFalecimento")));
    idEstadoCivil = QRY.asInteger("idEstadoCivil");
    idProfissao = QRY.asInteger("idProfissao");
    idCidadeNascimento = QRY.asInteger("idCidadeNascimento");
    idReligiao = QRY.asInteger("idReligiao");
    idTipoAposentadoria = QRY.asInteger("idTipoAposentadoria");
    idGenero = QRY.asInteger("idGenero");
    // A record without a gender key falls back on the older style of flag: idGenero 0 with
    // flMasculino set gives 1, and with it unset gives 2.
    if (idGenero <= 0) idGenero = QRY.asFlag("flMasculino") ? 1 : 2;
    // The refills read the id fields, so they must follow the assignments above. They use
    // qryDados, which leaves the row in QRY untouched.
    MontaGenero();
    RetornaCidadeNascimento();
    MontaEstadoCivil();
    MontaProfissao();
    MontaTipoAposentadoria();
    MontaReligiao();
    // Passing false keeps a stored retirement type even if the profession does not allow one.
    // Opening and saving such a person preserves the type; it falls back to key 0 once the user
    // picks another profession without "aposent" in its name.
    HabilitaTipoAposentadoria(false);
}

void TfrmCadPessoaFisica::Foco() {
    // A disabled edit cannot take the focus, so the gender list receives it instead.
    if (ui->EdtNmPessoa->isEnabled()) {
        ui->EdtNmPessoa->setFocus();
        ui->EdtNmPessoa->selectAll();
    } else {
        ui->cmbGenero->setFocus();
    }
}

// ---- Lists of the data page ----------------------------------------------------------------------------

void TfrmCadPessoaFisica::MontaReferencia(QComboBox* cbb, const QString& tabela, const QString& chave,
                                          const QString& nome, const QString& primeiro, int selecionada) {
    qryDados.clear();
    // Table and column names are put straight into the SQL, so callers must pass fixed names and
    // not typed text. The unaccented name sorts first and the plain name settles ties.
    qryDados.setSql(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY fnSemAcento(%2), %2").arg(chave, nome, tabela));
    MontaCbb(primeiro, chave, nome, cbb, qryDados, true);
    if (primeiro.isEmpty()) {
        // The empty first item: none.
        const QSignalBlocker bloqueio(cbb);
        cbb->insertItem(0, QString(), 0);
    }
    // The index is looked up after the empty item is in, because that item shifts the rest: in a
    // table with A, B and C, B moves from index 1 to index 2.
    cbb->setCurrentIndex(RetornaIndexComboBox(cbb, selecionada));
}

// Does not use MontaReferencia, which would add an empty item at index 0; tbtGravaClick takes an
// index of 0 or more as a chosen gender, so that item would pass as one.
void TfrmCadPessoaFisica::MontaGenero() {
    qryDados.clear();
    qryDados.setSql(QStringLiteral("SELECT idGenero, dsGenero FROM tbgGenero ORDER BY dsGenero"));
    MontaCbb(QString(), QStringLiteral("idGenero"), QStringLiteral("dsGenero"), ui->cmbGenero, qryDados, true);
    ui->cmbGenero->setCurrentIndex(RetornaIndexComboBox(ui->cmbGenero, idGenero));
}

void TfrmCadPessoaFisica::MontaEstadoCivil() {
    MontaReferencia(ui->cmbEstadoCivil, QStringLiteral("tbgEstadoCivil"), QStringLiteral("idEstadoCivil"),
                    QStringLiteral("dsEstadoCivil"), QString(), idEstadoCivil);
}

void TfrmCadPessoaFisica::MontaProfissao() {
    MontaReferencia(ui->cmbProfissao, QStringLiteral("tbgProfissao"), QStringLiteral("idProfissao"),
                    QStringLiteral("nmProfissao"), QString(), idProfissao);
}

void TfrmCadPessoaFisica::MontaReligiao() {
    MontaReferencia(ui->cmbReligiao, QStringLiteral("tbgReligiao"), QStringLiteral("idReligiao"),
                    QStringLiteral("nmReligiao"), QString(), idReligiao);
}

void TfrmCadPessoaFisica::MontaTipoAposentadoria() {
    MontaReferencia(ui->cbbTipoAposentadoria, QStringLiteral("tbgTipoAposentadoria"), QStringLiteral("idTipoAposentadoria"),
                    QStringLiteral("nmTipoAposentadoria"), kSemTipo, idTipoAposentadoria);
}

void TfrmCadPessoaFisica::MontaEstadoNascimento(int idEstado) {
    qryDados.clear();
    qryDados.setSql(QStringLiteral("SELECT idEstado, sgEstado FROM tbgEstado ORDER BY sgEstado"));
    MontaCbb(kSemEstado, QStringLiteral("idEstado"), QStringLiteral("sgEstado"), ui->cmbEstadoNascimento,
                     qryDados, true);
    ui->cmbEstadoNascimento->setCurrentIndex(RetornaIndexComboBox(ui->cmbEstadoNascimento, idEstado));
}

void TfrmCadPessoaFisica::MontaCidadeNascimento(int idCidade) {
    qryDados.clear();
    qryDados.setSql(QStringLiteral("SELECT idCidade, nmCidade FROM tbgCidade WHERE idEstado = :estado "
                                   "ORDER BY fnSemAcento(nmCidade), nmCidade"));
    // The state comes from the list on screen, not from a parameter, so cmbEstadoNascimento must
    // already show the right state when this runs.
    qryDados.bind("estado", CbbChave(ui->cmbEstadoNascimento));
    MontaCbb(kSemCidade, QStringLiteral("idCidade"), QStringLiteral("nmCidade"), ui->cmbCidadeNascimento,
                     qryDados, true);
    ui->cmbCidadeNascimento->setCurrentIndex(RetornaIndexComboBox(ui->cmbCidadeNascimento, idCidade));
}

// The record keeps just the birth city, so its state is looked up first and both lists are rebuilt
// from it. A city key that finds no row gives state 0, which selects "---".
void TfrmCadPessoaFisica::RetornaCidadeNascimento() {
    qryDados.clear();
    qryDados.setSql(QStringLiteral("SELECT C.idEstado FROM tbgCidade C INNER JOIN tbgEstado E ON E.idEstado = C.idEstado "
                                   "WHERE C.idCidade = :cidade"));
    qryDados.bind("cidade", idCidadeNascimento).open();
    const int idEstado = qryDados.isEmpty() ? 0 : qryDados.asInteger("idEstado");
    qryDados.close();
    MontaEstadoNascimento(idEstado);
    MontaCidadeNascimento(idCidadeNascimento);
}

void TfrmCadPessoaFisica::HabilitaTipoAposentadoria(bool limpa) {
    // Works on the text shown, so the profession list must be filled and selected beforehand.
    // "Aposentado" and "APOSENTADA" both enable the list; "Professor" disables it.
    const bool aposentado = ui->cmbProfissao->currentText().toLower().contains(QStringLiteral("aposent"));
    ui->cbbTipoAposentadoria->setEnabled(aposentado);
    if (!aposentado && limpa && ui->cbbTipoAposentadoria->count() > 0) ui->cbbTipoAposentadoria->setCurrentIndex(0);
}

void TfrmCadPessoaFisica::cmbProfissaoChange() { HabilitaTipoAposentadoria(true); }

template <class T>
void TfrmCadPessoaFisica::EscolheNaLista(int& chave, const std::function<void()>& remonta) {
    // The key is a reference to a field of this window, and remonta reads that same field, so the
    // refill has to come after the picker has set it. If nothing is picked, key and list stay
    // unchanged.
    if (EscolheNoCadastro<T>(*this, chave)) remonta();
}

// ---- CPF and last wishes -------------------------------------------------------------------------------

void TfrmCadPessoaFisica::EdtCdCPFExit() {
    const QString cpf = RetornaNumeros(ui->EdtCdCPF->text());
    // An empty CPF is no error at this point; whether one is required is left to the rules applied
    // by tbtGravaClick.
    if (cpf.isEmpty()) return;
    if (ValidaCPF(cpf)) {
        VerificaCPFExistente();
        return;
    }
    MSG_OK(QStringLiteral("ATENÇÃO! O número do CPF é inválido!"));
    ui->EdtCdCPF->clear();
}

// This is a notice: it returns nothing and leaves the CPF in the edit, so the user may go on.
void TfrmCadPessoaFisica::VerificaCPFExistente() {
    AvisaSeExiste(QStringLiteral("tbgPessoaFisica"), QStringLiteral("cdCPF"), RetornaNumeros(ui->EdtCdCPF->text()),
                  QStringLiteral("ATENÇÃO: \nEste CPF já existe no Sistema!\nVerifique se esta pessoa é Titular ou "
                                 "Dependente de algum Plano já Cadastrado."));
}

// Needs ChaveID to be the key of a saved person, which is why the button is disabled during an
// insert. The name passed along is the text now in the edit, saved or not.
void TfrmCadPessoaFisica::btnUltimoDesejoClick() {
    TfrmUltimoDesejo janela;
    janela.idPessoa = ChaveID;
    janela.lblNmPessoa->setText(ui->EdtNmPessoa->text());
    qrv::ui::dialogos().executaModal(janela);
}
