/*
 * Keeps an event's certificate in two places that must agree: an object in cloud storage and the
 * qrvArquivoEvento row that names it. Attaching uploads first and swaps the rows afterwards, while
 * removing deletes the object first and the row last, so a storage refusal is met before any row
 * changes. Downloading and removing both find the object through the name that CertidaoDoEvento
 * reads. Storage errors in these operations leave as FalhaDaCertidao; RemoveObjetoDaCertidao alone
 * swallows them.
 */
#include "events/CertidaoDoEvento.h"

#include "app/ChavesDeArmazenamento.h"
#include "app/Geral.h"
#include "app/Local.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

using qrv::app::ChaveDoObjeto;
using qrv::app::NomeArmazenado;
using qrv::app::TPastaDaNuvem;

namespace qrv::eventos {

namespace {

QString ChaveDaCertidao(const QString& nome) { return ChaveDoObjeto(TPastaDaNuvem::Certidoes, nome); }

}  // namespace

std::optional<QString> CertidaoDoEvento(qrv::db::Connection& con, int idEvento) {
    qrv::db::Query q(con);
    // MAX without GROUP BY gives one row even when nothing matches, so an event without a
    // certificate shows as a blank name and not as an empty result.
    q.setSql(QStringLiteral("SELECT MAX(nmArquivo) AS nmArquivo FROM qrvArquivoEvento WHERE idEvento = :e"));
    q.bind(QStringLiteral("e"), idEvento).open();
    const QString nome = q.isEmpty() ? QString() : q.asString(QStringLiteral("nmArquivo")).trimmed();
    if (nome.isEmpty()) return std::nullopt;
    return nome;
}

QString AnexaCertidao(qrv::db::Connection& con, int idEvento, const QString& arquivoLocal,
                      std::optional<QString>* substituida) {
    const QString nome = NomeArmazenado(TPastaDaNuvem::Certidoes, con.serverNow(), arquivoLocal);
    const QString chave = ChaveDaCertidao(nome);
    QString bucket;
    try {
        bucket = objLocal->BucketDeArmazenamento();
        if (!objLocal->AWS_S3_EnviarArquivo(bucket, arquivoLocal, chave))
            throw FalhaDaCertidao("O armazenamento em nuvem recusou o arquivo.");
    } catch (const FalhaDaCertidao&) {
        // Rethrown as it is, since it already carries its message; the next handler turns other
        // standard exceptions into the same type.
        throw;
    } catch (const std::exception& e) {
        throw FalhaDaCertidao(e.what());
    }
    // The old row goes and the new one comes together (a savepoint within the caller's transaction),
    // so a failure keeps the certificate the event had.
    std::optional<QString> antiga;
    qrv::db::Transaction transacao(con);
    try {
        // The old name has to be read before SPDqrvArquivoEvento removes the row, because the row
        // is what leads to the old object.
        antiga = CertidaoDoEvento(con, idEvento);
        if (antiga) {
            qrv::db::StoredProc sd(con, QStringLiteral("SPDqrvArquivoEvento"));
            sd.setValue(QStringLiteral("@idEvento"), idEvento);
            sd.execProc();
        }
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvArquivoEvento"));
        sp.setValue(QStringLiteral("@idEvento"), idEvento);
        sp.setValue(QStringLiteral("@nmArquivo"), nome);
        sp.execProc();
        // A key that is not positive means no row was inserted; throwing here reaches the handler
        // below, which restores the old row and removes the new object.
        if (sp.asInteger(QStringLiteral("@idArquivoEvento")) <= 0) throw FalhaDaCertidao("O evento não foi encontrado.");
        transacao.commit();
    } catch (const std::exception& e) {
        const QString erro = transacao.rollbackAndTell(QString::fromUtf8(e.what()));
        // An object without its row would stay in the storage unseen: take it back out.
        RemoveObjetoDaCertidao(nome);
        throw FalhaDaCertidao(erro.toStdString());
    }
    // Reached only after the commit, so a failure leaves the caller's variable untouched.
    if (substituida) *substituida = antiga;
    return nome;
}

void RemoveObjetoDaCertidao(const QString& nome) {
    // AnexaCertidao calls this from a catch block, where an escaping exception would replace the
    // reason it is about to report.
    try {
        objLocal->AWS_S3_DeletarArquivo(objLocal->BucketDeArmazenamento(), ChaveDaCertidao(nome));
    } catch (const std::exception&) {
    }
}

bool ExcluiCertidao(qrv::db::Connection& con, int idEvento) {
    const auto nome = CertidaoDoEvento(con, idEvento);
    if (!nome) return false;
    try {
        if (!objLocal->AWS_S3_DeletarArquivo(objLocal->BucketDeArmazenamento(), ChaveDaCertidao(*nome)))
            throw FalhaDaCertidao("O armazenamento em nuvem não removeu o arquivo.");
    } catch (const FalhaDaCertidao&) {
        throw;
    } catch (const std::exception& e) {
        throw FalhaDaCertidao(e.what());
    }
    qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvArquivoEvento"));
    sp.setValue(QStringLiteral("@idEvento"), idEvento);
    sp.execProc();
    return true;
}

void BaixaCertidao(qrv::db::Connection& con, int idEvento, const QString& destino) {
    const auto nome = CertidaoDoEvento(con, idEvento);
    if (!nome) throw FalhaDaCertidao("O evento não tem certidão anexada.");
    try {
        if (!objLocal->AWS_S3_BaixarArquivo(objLocal->BucketDeArmazenamento(), ChaveDaCertidao(*nome), destino))
            throw FalhaDaCertidao("O arquivo não foi encontrado no armazenamento em nuvem.");
    } catch (const FalhaDaCertidao&) {
        throw;
    } catch (const std::exception& e) {
        throw FalhaDaCertidao(e.what());
    }
}

}  // namespace qrv::eventos
