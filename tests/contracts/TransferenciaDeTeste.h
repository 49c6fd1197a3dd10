#pragma once
// Fixture of the transfer and notice tests: a saved contract of the contract fixture, a second
// address, kinship degrees, a new holder and the previews answered by exporting the shown report to
// PDF and reading its text back (pdftotext).
#include "ContratosDeTeste.h"
#include "platform/report/Report.h"
#include "support/ArquivosLidos.h"

#include <QComboBox>
#include <QTemporaryDir>

class TransferenciaDeTeste : public ContratosDeTeste {
protected:
    void SetUp() override {
        ContratosDeTeste::SetUp();
        auto d = novo();
        d.idJazigo = jazigo1;
        contrato = grava(d, true);
        numero = doContrato("cdContrato", contrato).toInt();
        fortaleza = valor("SELECT idCidade FROM tbgCidade WHERE nmCidade = 'Fortaleza'").toInt();
        aldeota = bairro("Aldeota", fortaleza);
        ruaNova = logradouro("Avenida Santos Dumont", aldeota, "60150-160");
        filho = insere("INSERT INTO tbgParentesco (dsParentesco) VALUES ('Filho(a)') RETURNING idParentesco", {});
        conjuge = insere("INSERT INTO tbgParentesco (dsParentesco) VALUES ('Cônjuge') RETURNING idParentesco", {});
    }

    // The next preview: the report shown is exported to PDF and its text kept in `texto`, its runs of
    // blanks and line breaks made single blanks.
    void leAoVisualizar(qrv::report::Report& relatorio, QString& texto) {
        dialogos->aoAbrirModal([this, &relatorio, &texto](QDialog&) {
            const QString pdf = pasta.filePath(QStringLiteral("visualizado%1.pdf").arg(++pdfs));
            relatorio.exportPdf(pdf);
            texto = teste::textoDoPdf(pdf).simplified();
            return 0;
        });
    }

    // Chooses an entry of a list as the user does (the list's activated signal).
    static void escolhe(QComboBox* cbb, const QString& texto) {
        const int i = cbb->findText(texto);
        if (i < 0) throw std::runtime_error("no entry " + texto.toStdString());
        cbb->setCurrentIndex(i);
        emit cbb->activated(i);
    }

    QTemporaryDir pasta;
    int pdfs = 0;
    int contrato = 0, numero = 0, fortaleza = 0, aldeota = 0, ruaNova = 0, filho = 0, conjuge = 0;
};
