#pragma once
// Fixture of the item, plan and attorney registers: rows written straight into the tables, and the
// list picker answered by choosing a row by its text.
#include "EnderecosDeTeste.h"
#include "app/windows/ufrmCad_SPComum.h"
#include "app/windows/ufrmMontaListBox.h"

#include <QCheckBox>
#include <QToolButton>

class ItensDeTeste : public EnderecosDeTeste {
protected:
    int tipoItem(const QString& nome) {
        return insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES (:n) RETURNING idTipoItem", {{"n", nome}});
    }
    int itemDoCatalogo(const QString& nome, bool desativado = false) {
        return insere("INSERT INTO dbEstoque.estItem (nmItem, flDesativado) VALUES (:n, :d) RETURNING idItem",
                      {{"n", nome}, {"d", desativado ? 1 : 0}});
    }
    // The next list picker: checks its title and items, then picks `escolhido` (empty: cancels).
    void escolheNaLista(const QString& titulo, const QStringList& itens, const QString& escolhido) {
        dialogos->aoAbrirModal([titulo, itens, escolhido](QDialog& d) {
            auto& lista = dynamic_cast<TfrmMontaListBox&>(d);
            EXPECT_EQ(lista.lblTitulo->text(), titulo);
            QStringList textos;
            for (int i = 0; i < lista.lsbLista->count(); ++i) textos << lista.lsbLista->item(i)->text();
            EXPECT_EQ(textos, itens);
            if (escolhido.isEmpty()) return int(qrv::ui::mrCancel);
            lista.lsbLista->setCurrentRow(textos.indexOf(escolhido));
            lista.btnCOnfirma->click();
            return lista.result();
        });
    }
    static void procura(TfrmCad_SPComum& j, const QString& texto, int coluna = 0) {
        j.cmbLocalizaPor->setCurrentIndex(coluna);
        j.EdtTextoLocaliza->setText(texto);
        j.BtnLocaliza->click();
    }
    // A column of the list's rows, trimmed.
    static QStringList coluna(TfrmCad_SPComum& j, const QString& campo) {
        QStringList valores;
        for (j.QRY.first(); !j.QRY.eof(); j.QRY.next()) valores << j.QRY.asString(campo).trimmed();
        j.QRY.first();
        return valores;
    }
    // Selects the list row whose `campo` is `texto` and shows it on the data page.
    static void seleciona(TfrmCad_SPComum& j, const QString& campo, const QString& texto) {
        for (j.QRY.first(); !j.QRY.eof(); j.QRY.next())
            if (j.QRY.asString(campo).trimmed() == texto) break;
        ASSERT_FALSE(j.QRY.eof()) << texto.toStdString();
        j.dbg->setCurrentIndex(j.dbg->model()->index(j.QRY.recNo(), 0));
        j.PGC->setCurrentWidget(j.tbsDados);
    }
};
