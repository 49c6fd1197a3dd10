/*
 * Finds contracts of qrvContrato with their holder and address, and gives the opener the key of
 * the row chosen. The button runs Montaqry, which builds qry again from the typed text and the
 * index of the search box, opens it and has MostraResultado show the columns. ChaveEscolhida later
 * reads the current row of that same qry, so the opener must call it after the window has closed
 * but while the object still exists.
 */
#include "app/localizadores/ufrmLocalizaContratoQuorvanel.h"

#include "ui_ufrmLocalizaContratoQuorvanel.h"

#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/db/NameSearch.h"

QRV_REGISTRA_JANELA(TfrmLocalizaContratoQuorvanel)

TfrmLocalizaContratoQuorvanel::TfrmLocalizaContratoQuorvanel(QWidget* parent)
    : TfrmLocalizaNaConsulta(parent), ui(std::make_unique<Ui::TfrmLocalizaContratoQuorvanel>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Liga(ui->cmbLocalizaPor, ui->EdtLocaliza, ui->dbg);
    btnLocaliza = ui->btnLocaliza;
    connect(btnLocaliza, &QPushButton::clicked, this, qrv::guarded([this] { Montaqry(); }));
}

TfrmLocalizaContratoQuorvanel::~TfrmLocalizaContratoQuorvanel() = default;

// Gives 0 when there is no choice: the window closed without mrOk, no search was opened, or there
// is no current row. The row is asked about only after the query is known to be open.
qint64 TfrmLocalizaContratoQuorvanel::ChaveEscolhida() const {
    if (result() != qrv::ui::mrOk || !qry.isOpen() || qry.isEmpty() || qry.eof()) return 0;
    return qry.asLargeInt(QStringLiteral("idContrato"));
}

void TfrmLocalizaContratoQuorvanel::Montaqry() {
    const QString texto = EdtLocaliza->text().trimmed();
    qry.clear();
    // The rows here are holders only, so Titular and nmPessoa carry the same name and Tipo is a
    // constant.
    qry.add(QStringLiteral(
        "SELECT C.idContrato, PC.idPessoa, PC.nmPessoa AS Titular, C.cdContrato, PC.nmPessoa, 'Titular' AS Tipo, "
        "CASE WHEN PC.flPessoaFisica = 1 THEN 'Pes. Física' ELSE 'Pes. Jurídica' END AS TipoPessoa, "
        "LG.nmLogradouro, C.nnEndereco, C.dsComplementoEndereco, B.nmBairro, CI.nmCidade, E.sgEstado"));
    // The address is a chain from street to district, city and state. Its LEFT JOINs keep a
    // contract whose chain breaks off, with the remaining columns null, but a contract without a
    // person in vwPessoa is not listed.
    qry.add(QStringLiteral(
        "FROM qrvContrato C JOIN vwPessoa PC ON PC.idPessoa = C.idPessoa "
        "LEFT JOIN tbgLogradouro LG ON LG.idLogradouro = C.idLogradouro LEFT JOIN tbgBairro B ON B.idBairro = LG.idBairro "
        "LEFT JOIN tbgCidade CI ON CI.idCidade = B.idCidade LEFT JOIN tbgEstado E ON E.idEstado = CI.idEstado"));
    const auto numero = NumeroDigitado();
    switch (cmbLocalizaPor->currentIndex()) {
    // Compared as text, so an old number with letters can be found.
    case 1: qry.add(QStringLiteral("WHERE C.cdContratoAntigo = :texto")).bind(QStringLiteral("texto"), texto); break;
    case 2:
        // The typed number is the plan contract's, not this contract's. The subquery turns it into
        // keys, and IN lists a contract once even when several plan contracts carry that number.
        qry.add(QStringLiteral("WHERE C.idContratoPlano IN (SELECT idContrato FROM cntContrato WHERE cdContrato = :numero)"))
            .bind(QStringLiteral("numero"), numero.value_or(-1));
        break;
    case 3:
        qry.add(QStringLiteral("WHERE ") +
                qrv::db::nameCondition(qry, "PC.nmPessoa", qrv::db::NameMatch::StartsWith, texto, "texto"));
        break;
    // Also takes an index of -1. Text that is not a whole number is bound as -1, so the search
    // finds no contract instead of failing.
    default: qry.add(QStringLiteral("WHERE C.cdContrato = :numero")).bind(QStringLiteral("numero"), numero.value_or(-1));
    }
    // Ordered by the holder's name whichever kind of search was used.
    qry.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("PC.nmPessoa")));
    qry.open();
    MostraResultado({{"cdContrato", QStringLiteral("Contrato"), 50},
                     {"nmPessoa", QStringLiteral("Nome"), 200},
                     {"Tipo", QStringLiteral("Tipo"), 80},
                     {"TipoPessoa", QStringLiteral("Tipo de Pessoa"), 80},
                     {"nmLogradouro", QStringLiteral("Endereço"), 180},
                     {"nnEndereco", QStringLiteral("N°"), 30},
                     {"dsComplementoEndereco", QStringLiteral("Complemento"), 200},
                     {"nmBairro", QStringLiteral("Bairro"), 130},
                     {"nmCidade", QStringLiteral("Cidade"), 130},
                     {"sgEstado", QStringLiteral("Estado"), 40}},
                    QStringLiteral("Nenhum Contrato foi localizado!"));
}
