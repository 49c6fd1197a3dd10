// TfrmCadContrato: the residence and billing addresses. Each is a chain of lists, state -> city ->
// bairro -> street; choosing one item refills the lists after it (filling a list emits no change, and
// the handlers answer only the user's choices, so no handler runs inside another). Home collection
// copies the residence into the billing address or clears it.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"
#include "ui_ufrmCadContratoEnderecos.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "registers/Seletores.h"
#include "registers/ufrmCadLogradouro.h"

#include <QToolBar>

using qrv::registers::AbreSeletor;

namespace {

// The controls of one address.
struct Endereco {
    // The pointers are borrowed from the generated form, which must outlive any copy of this
    // struct. Passing the group around lets one set of methods serve both addresses.
    QComboBox* estado;
    QComboBox* cidade;
    QComboBox* bairro;
    QComboBox* logradouro;
    QLineEdit* cep;
    QLineEdit* numero;
    QLineEdit* complemento;
    QLineEdit* distrito;
    QLineEdit* cidadeDistrito;
    QLineEdit* estadoDistrito;
    QLineEdit* pontoRef;
};

// The values fill the struct by position: four combo boxes, then seven line edits. The compiler
// cannot notice two controls of the same kind being swapped, so a field added to the struct must
// take the same place in both lists.
Endereco endereco(Ui::FormContratoEnderecos& u, bool cobranca) {
    if (cobranca)
        return {u.cmbEstadoCobra,   u.cmbCidadeCobra,       u.cmbBairroCobra,           u.cmbLogradouroCobra,
                u.edtCEPCobra,      u.edtNumeroCobra,       u.edtComplementoCobra,      u.edtDistritoCobra,
                u.edtCidadeDistritoCobra, u.edtEstadoDistritoCobra, u.edtPontoRefCobra};
    return {u.cmbEstadoReside,   u.cmbCidadeReside,       u.cmbBairroReside,           u.cmbLogradouroReside,
            u.edtCEPReside,      u.edtNumeroReside,       u.edtComplementoReside,      u.edtDistritoReside,
            u.edtCidadeDistritoReside, u.edtEstadoDistritoReside, u.edtPontoRefReside};
}

const QString kSemCidade = QStringLiteral("-- Selecione uma Cidade -");
const QString kSemLogradouro = QStringLiteral("-- Selecione um Logradouro -");

// A null value turns into an empty text, which clears the CEP box of the caller.
QString cepDoLogradouro(int id) {
    return Volte(QStringLiteral("SELECT cdCEP FROM tbgLogradouro WHERE idLogradouro = :l"), QStringLiteral("cdCEP"),
                 {{QStringLiteral("l"), id}})
        .toString()
        .trimmed();
}

}  // namespace

// Wires both chains with the same handlers. The flag is captured by value, since the loop variable
// is gone by the time a signal arrives.
void TfrmCadContrato::LigaEnderecos() {
    for (const bool cobranca : {false, true}) {
        const Endereco e = endereco(*uiEnderecos, cobranca);
        // Because activated stays silent when code changes the index, MostraLogradouro and
        // CopiaResidenciaParaCobranca can set the lists step by step without these handlers
        // running in between.
        connect(e.estado, &QComboBox::activated, this, qrv::guarded([this, cobranca] { MontaCidades(cobranca); }));
        connect(e.cidade, &QComboBox::activated, this, qrv::guarded([this, cobranca] { MontaBairros(cobranca); }));
        connect(e.bairro, &QComboBox::activated, this, qrv::guarded([this, cobranca] { MontaLogradouros(cobranca); }));
        connect(e.logradouro, &QComboBox::activated, this, qrv::guarded([this, cobranca] { LogradouroEscolhido(cobranca); }));
    }
    connect(uiEnderecos->BtnLogradouroReside, &QAbstractButton::clicked, this,
            qrv::guarded([this] { BtnLogradouroClick(false); }));
    connect(uiEnderecos->BtnLogradouroCobra, &QAbstractButton::clicked, this,
            qrv::guarded([this] { BtnLogradouroClick(true); }));
    // The clicked signal, unlike toggled, is not emitted by setChecked, so code that ticks the box
    // does not copy or clear an address.
    connect(uiEnderecos->chkDomicilio, &QAbstractButton::clicked, this, qrv::guarded([this] { chkDomicilioClick(); }));
    // Choosing another place refreshes the collectors, but only while home collection is ticked.
    connect(ui->cbbLocal, &QComboBox::activated, this, qrv::guarded([this] {
        if (uiEnderecos->chkDomicilio->isChecked()) MontaCobrador();
    }));
}

// ---- The lists ---------------------------------------------------------------------------------------
// Each Monta... refills its list for the item chosen before it and empties the lists after it.

void TfrmCadContrato::MontaEstado() {
    // Both state lists come from the same query, which CopiaResidenciaParaCobranca relies on when
    // it copies positions instead of keys.
    for (const bool cobranca : {false, true}) {
        const Endereco e = endereco(*uiEnderecos, cobranca);
        MontaCbbDaConsulta(e.estado, QStringLiteral("SELECT idEstado, sgEstado FROM tbgEstado ORDER BY sgEstado"),
                           QStringLiteral("idEstado"), QStringLiteral("sgEstado"), QStringLiteral("-UF"), 0);
    }
    // Each call runs down its own chain, so afterwards no city, bairro or street is left from an
    // earlier state.
    MontaCidade();
    MontaCidadeCobranca();
}

// These forms without arguments only fix which address is meant; the work is in the methods that
// take the flag.
void TfrmCadContrato::MontaCidade() { MontaCidades(false); }
void TfrmCadContrato::MontaBairro() { MontaBairros(false); }
void TfrmCadContrato::MontaLogradouro() { MontaLogradouros(false); }
void TfrmCadContrato::MontaCidadeCobranca() { MontaCidades(true); }
void TfrmCadContrato::MontaBairroCobranca() { MontaBairros(true); }
void TfrmCadContrato::MontaLogradouroCobranca() { MontaLogradouros(true); }

// Reads the state from the list itself, so the state must be selected before the call. The first
// item carries key 0, and the query then asks for the cities of state 0.
void TfrmCadContrato::MontaCidades(bool Cobranca) {
    const Endereco e = endereco(*uiEnderecos, Cobranca);
    MontaCbbDaConsulta(e.cidade,
                       QStringLiteral("SELECT idCidade, nmCidade FROM tbgCidade WHERE idEstado = :e ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmCidade")),
                       QStringLiteral("idCidade"), QStringLiteral("nmCidade"), kSemCidade, 0,
                       {{QStringLiteral("e"), CbbChave(e.estado)}});
    // The cascade: one new state refills cities, bairros and streets, three fills in all. The next
    // list must come after this one because it reads the city now selected.
    MontaBairros(Cobranca);
}

void TfrmCadContrato::MontaBairros(bool Cobranca) {
    const Endereco e = endereco(*uiEnderecos, Cobranca);
    // The key serves both the query and the wording of the first item, which stays at position 0
    // whichever text it has.
    const int cidade = CbbChave(e.cidade);
    // The residence's first item reads in lower case once a city is chosen.
    const QString primeiro = !Cobranca && cidade > 0 ? QStringLiteral("-- Selecione um bairro -")
                                                     : QStringLiteral("-- Selecione um Bairro -");
    MontaCbbDaConsulta(e.bairro,
                       QStringLiteral("SELECT idBairro, nmBairro FROM tbgBairro WHERE idCidade = :c ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmBairro")),
                       QStringLiteral("idBairro"), QStringLiteral("nmBairro"), primeiro, 0, {{QStringLiteral("c"), cidade}});
    MontaLogradouros(Cobranca);
}

// The end of the chain, so nothing is called after it. Only the list changes: the CEP box and the
// stored street key keep their values until a street is chosen or shown.
void TfrmCadContrato::MontaLogradouros(bool Cobranca) {
    const Endereco e = endereco(*uiEnderecos, Cobranca);
    MontaCbbDaConsulta(e.logradouro,
                       QStringLiteral("SELECT idLogradouro, nmLogradouro FROM tbgLogradouro WHERE idBairro = :b ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmLogradouro")),
                       QStringLiteral("idLogradouro"), QStringLiteral("nmLogradouro"), kSemLogradouro, 0,
                       {{QStringLiteral("b"), CbbChave(e.bairro)}});
}

// Brings the CEP and the stored key in line with the chosen street. Choosing the first item stores
// 0, which chkDomicilioClick later reads as no billing street.
void TfrmCadContrato::LogradouroEscolhido(bool Cobranca) {
    const Endereco e = endereco(*uiEnderecos, Cobranca);
    const int id = CbbChave(e.logradouro);
    e.cep->setText(cepDoLogradouro(id));
    (Cobranca ? idLogradouroCobra : idLogradouro) = id;
}

// ---- A known street with its whole chain -------------------------------------------------------------

void TfrmCadContrato::RetornaLogradouroReside() { MostraLogradouro(false); }

void TfrmCadContrato::RetornaLogradouroCobra() { MostraLogradouro(true); }

// Works backwards from the stored street key: the view gives the street's state, city and bairro,
// and the lists are then rebuilt from the top. The key field must be set before the call. The
// number, complement and reference point are not touched.
void TfrmCadContrato::MostraLogradouro(bool Cobranca) {
    const Endereco e = endereco(*uiEnderecos, Cobranca);
    const int id = Cobranca ? idLogradouroCobra : idLogradouro;
    auto q = NovaQuery(QStringLiteral("SELECT * FROM vwEndereco WHERE idLogradouro = :l"), {{QStringLiteral("l"), id}});
    const bool achou = !q->isEmpty();
    // Both helpers avoid reading a query without rows. An unknown street gives empty texts and
    // zero keys, so the same steps below reset the whole address.
    const auto texto = [&](const char* c) { return achou ? q->asString(QLatin1String(c)).trimmed() : QString(); };
    const auto chave = [&](const char* c) { return achou ? q->asInteger(QLatin1String(c)) : 0; };
    e.cep->setText(texto("cdCEP"));
    e.distrito->setText(texto("nmDistrito"));
    // The residence shows the street's own city; the billing address the district's.
    e.cidadeDistrito->setText(texto(Cobranca ? "CidadeDistrito" : "nmCidade"));
    e.estadoDistrito->setText(texto(Cobranca ? "SiglaEstadoDistrito" : "sgEstado"));
    const auto seleciona = [](QComboBox* cbb, int k) { cbb->setCurrentIndex(RetornaIndexComboBox(cbb, k)); };
    // Select, refill, select again: an item can be selected only once its list has been filled for
    // the parent. Each refill also resets the lists below it, so doing the street earlier would
    // lose it. The price is repeated work: three fills from MontaCidades, two from MontaBairros
    // and one from MontaLogradouros, six in total.
    seleciona(e.estado, chave("idEstado"));
    MontaCidades(Cobranca);
    seleciona(e.cidade, chave("idCidade"));
    MontaBairros(Cobranca);
    seleciona(e.bairro, chave("idBairro"));
    MontaLogradouros(Cobranca);
    // Without a row in the view the key is replaced by 0, as for the other lists.
    seleciona(e.logradouro, achou ? id : 0);
}

// ---- Street register and home collection -------------------------------------------------------------

void TfrmCadContrato::BtnLogradouroClick(bool Cobranca) {
    // Declared outside the call so that the window is still there afterwards, when its chosen key
    // is read.
    std::unique_ptr<TfrmCadLogradouro> janela;
    const int r = AbreSeletor<TfrmCadLogradouro>(*this, false, [Cobranca](TfrmCadLogradouro& p) {
        // The register's toolbar is hidden when it is opened for the billing address.
        if (Cobranca) p.ToolBar1->hide();
    }, janela);
    if (r != qrv::ui::mrOk) return;
    const int id = static_cast<int>(janela->ChaveEscolhida());
    // The key goes into its field first, because the Retorna... methods read it from there.
    if (Cobranca) {
        idLogradouroCobra = id;
        RetornaLogradouroCobra();
    } else {
        idLogradouro = id;
        RetornaLogradouroReside();
    }
    // The street supplies everything but the number, so the cursor goes there next.
    endereco(*uiEnderecos, Cobranca).numero->setFocus();
}

void TfrmCadContrato::LimpaEnderecoCobranca() {
    const Endereco e = endereco(*uiEnderecos, true);
    // Position 0 is the first item; an empty list has none, so it gets -1. The cities are refilled
    // afterwards because they read this selection.
    e.estado->setCurrentIndex(e.estado->count() > 0 ? 0 : -1);
    MontaCidadeCobranca();
    uiEnderecos->cbbCobrador->setCurrentIndex(uiEnderecos->cbbCobrador->count() > 0 ? 0 : -1);
    for (QLineEdit* w : {e.cep, e.numero, e.complemento, e.distrito, e.cidadeDistrito, e.estadoDistrito, e.pontoRef})
        w->clear();
}

// Copies list positions, not keys. This works because both chains use the same queries with the
// same ordering, so equal parents give equal lists. A filter or sort added to only one address
// would make the copy pick the wrong item.
void TfrmCadContrato::CopiaResidenciaParaCobranca() {
    const Endereco de = endereco(*uiEnderecos, false);
    const Endereco para = endereco(*uiEnderecos, true);
    para.estado->setCurrentIndex(de.estado->currentIndex());
    // Each list is refilled before its position is copied; against the old contents the position
    // would mean another item.
    MontaCidadeCobranca();
    para.cidade->setCurrentIndex(de.cidade->currentIndex());
    MontaBairroCobranca();
    para.bairro->setCurrentIndex(de.bairro->currentIndex());
    MontaLogradouroCobranca();
    para.logradouro->setCurrentIndex(de.logradouro->currentIndex());
    for (const auto& [origem, destino] : {std::pair{de.cep, para.cep}, {de.numero, para.numero},
                                          {de.complemento, para.complemento}, {de.distrito, para.distrito},
                                          {de.cidadeDistrito, para.cidadeDistrito},
                                          {de.estadoDistrito, para.estadoDistrito}, {de.pontoRef, para.pontoRef}})
        destino->setText(origem->text());
    // The key is taken from the street just selected and not from idLogradouro, so it agrees with
    // what the billing list shows.
    idLogradouroCobra = CbbChave(para.logradouro);
    // Replaces the CEP copied in the loop with the one registered for that street.
    para.cep->setText(cepDoLogradouro(idLogradouroCobra));
}

// By the time clicked arrives the box already has its new state, so isChecked tells what the user
// has just asked for.
void TfrmCadContrato::chkDomicilioClick() {
    if (!uiEnderecos->chkDomicilio->isChecked()) {
        // The billing street's key stays: ticking again brings that street back.
        LimpaEnderecoCobranca();
        return;
    }
    // With key 0 the first tick copies the residence and stores its street, say 812. Unticking
    // clears the controls but keeps 812, so the next tick loads street 812 from the register, even
    // if the residence has changed meanwhile.
    if (idLogradouroCobra <= 0)
        CopiaResidenciaParaCobranca();
    else
        RetornaLogradouroCobra();
    // Runs after either path. The collector list was set to its first item if the box had been
    // unticked, so it is built again here.
    MontaCobrador();
}
