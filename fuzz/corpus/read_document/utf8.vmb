VMBSéte €
NTE
NTEfin