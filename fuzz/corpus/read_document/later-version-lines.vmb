PRPpropose	Paris
VMBParis
VALPrix	12,5 €
CTRPrix	3
NTEBonjour
SCN
NTNPrix	////////////
SCNdeux	Orléans