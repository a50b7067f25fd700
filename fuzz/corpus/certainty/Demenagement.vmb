VMBLyon
VMBLyon Part-Dieu
VMBNantes
VMBBordeaux
CTRLoyer	3
CTRClimat	2
CTRTransports	1,5
CTREmploi	
NTNLoyer	////////////
NTN          Lyon	4
NTN          Lyon Part-Dieu	3
NTN          Nantes	7
NTN          Bordeaux	6
NTNClimat	////////////
NTN          Lyon	5
NTN          Lyon Part-Dieu	5
NTN          Nantes	6
NTN          Bordeaux	8
NTNTransports	////////////
NTN          Lyon	9
NTN          Lyon Part-Dieu	9
NTN          Nantes	6
NTN          Bordeaux	5
NTNEmploi	////////////
NTN          Lyon	7
NTN          Lyon Part-Dieu	8
NTN          Nantes	
NTN          Bordeaux	6
CMPLoyer	////////	////////
CMP          Lyon / Lyon Part-Dieu	3	6
CMP          Lyon / Nantes	0	9
CMP          Lyon / Bordeaux	7	2
CMP          Lyon Part-Dieu / Nantes	4	5
CMP          Lyon Part-Dieu / Bordeaux	1	8
CMP          Nantes / Bordeaux	8	1
CMPClimat	////////	////////
CMP          Lyon / Lyon Part-Dieu	5	4
CMP          Lyon / Nantes	2	7
CMP          Lyon / Bordeaux		
CMP          Lyon Part-Dieu / Nantes	6	3
CMP          Lyon Part-Dieu / Bordeaux	3	6
CMP          Nantes / Bordeaux	0	9
CMPTransports	////////	////////
CMP          Lyon / Lyon Part-Dieu	7	2
CMP          Lyon / Nantes	4	5
CMP          Lyon / Bordeaux	1	8
CMP          Lyon Part-Dieu / Nantes	8	1
CMP          Lyon Part-Dieu / Bordeaux	5	4
CMP          Nantes / Bordeaux		
CMPEmploi	////////	////////
CMP          Lyon / Lyon Part-Dieu	9	0
CMP          Lyon / Nantes	6	3
CMP          Lyon / Bordeaux	3	6
CMP          Lyon Part-Dieu / Nantes	0	9
CMP          Lyon Part-Dieu / Bordeaux	7	2
CMP          Nantes / Bordeaux	4	5
CLTLoyer	////////////
CLT          Lyon	3
CLT          Lyon Part-Dieu	4
CLT          Nantes	1
CLT          Bordeaux	2
CLTClimat	////////////
CLT          Lyon	2
CLT          Lyon Part-Dieu	2
CLT          Nantes	3
CLT          Bordeaux	1
CLTTransports	////////////
CLT          Lyon	1
CLT          Lyon Part-Dieu	1
CLT          Nantes	3
CLT          Bordeaux	4
CLTEmploi	////////////
CLT          Lyon	2
CLT          Lyon Part-Dieu	1
CLT          Nantes	4
CLT          Bordeaux	3
NTEOù s'installer à la rentrée ?
NTEQuatre villes, quatre critères ; l'emploi compte pour 1.
