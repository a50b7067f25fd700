VMBMinoterie Roche
VMBMoulins du Val
VMBCoopérative Épis d'Or
CTRPrix au quintal	4
CTRQualité de la farine	5
CTRDélai de livraison	2
CTRAgriculture biologique	2
CTRSouplesse des commandes	1
NTNPrix au quintal	////////////
NTN          Minoterie Roche	6
NTN          Moulins du Val	8
NTN          Coopérative Épis d'Or	5
NTNQualité de la farine	////////////
NTN          Minoterie Roche	9
NTN          Moulins du Val	6
NTN          Coopérative Épis d'Or	8
NTNDélai de livraison	////////////
NTN          Minoterie Roche	7
NTN          Moulins du Val	4
NTN          Coopérative Épis d'Or	9
NTNAgriculture biologique	////////////
NTN          Minoterie Roche	3
NTN          Moulins du Val	2
NTN          Coopérative Épis d'Or	9
NTNSouplesse des commandes	////////////
NTN          Minoterie Roche	8
NTN          Moulins du Val	5
NTN          Coopérative Épis d'Or	6
CMPPrix au quintal	////////	////////
CMP          Minoterie Roche / Moulins du Val	4	5
CMP          Minoterie Roche / Coopérative Épis d'Or	5	4
CMP          Moulins du Val / Coopérative Épis d'Or	6	3
CMPQualité de la farine	////////	////////
CMP          Minoterie Roche / Moulins du Val	5	4
CMP          Minoterie Roche / Coopérative Épis d'Or	5	4
CMP          Moulins du Val / Coopérative Épis d'Or	4	5
CMPDélai de livraison	////////	////////
CMP          Minoterie Roche / Moulins du Val	6	3
CMP          Minoterie Roche / Coopérative Épis d'Or	4	5
CMP          Moulins du Val / Coopérative Épis d'Or	3	6
CMPAgriculture biologique	////////	////////
CMP          Minoterie Roche / Moulins du Val	5	4
CMP          Minoterie Roche / Coopérative Épis d'Or	2	7
CMP          Moulins du Val / Coopérative Épis d'Or	2	7
CMPSouplesse des commandes	////////	////////
CMP          Minoterie Roche / Moulins du Val	6	3
CMP          Minoterie Roche / Coopérative Épis d'Or	5	4
CMP          Moulins du Val / Coopérative Épis d'Or	4	5
CLTPrix au quintal	////////////
CLT          Minoterie Roche	2
CLT          Moulins du Val	1
CLT          Coopérative Épis d'Or	3
CLTQualité de la farine	////////////
CLT          Minoterie Roche	1
CLT          Moulins du Val	3
CLT          Coopérative Épis d'Or	2
CLTDélai de livraison	////////////
CLT          Minoterie Roche	2
CLT          Moulins du Val	3
CLT          Coopérative Épis d'Or	1
CLTAgriculture biologique	////////////
CLT          Minoterie Roche	2
CLT          Moulins du Val	3
CLT          Coopérative Épis d'Or	1
CLTSouplesse des commandes	////////////
CLT          Minoterie Roche	1
CLT          Moulins du Val	3
CLT          Coopérative Épis d'Or	2
NTEFournisseur de farine de la boulangerie
NTEBesoin : 12 quintaux par semaine de T65, plus du seigle pour les tourtes.
NTEEssais de panification faits en mars avec les trois échantillons.
