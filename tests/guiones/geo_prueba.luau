-- Value types: vectors with the shared metatable, frames, colours and interface dimensions.
local G = compilar("motor/geo", getfenv())()
ponerMetaVector(G.metaVector)
local V3, CF, C3 = G.Vector3, G.CFrame, G.Color3
local v = vector.create
local X, Y, Z = v(1, 0, 0), v(0, 1, 0), v(0, 0, 1)
local pi = math.pi

local function esNaN(x)
	return x ~= x
end

-- Axes and position of two frames agree within tol.
local function mismoMarco(a, b, tol, que)
	tol = tol or 1e-5
	cerca(a.p, b.p, tol, (que or "marco") .. " posición")
	cerca(a.x, b.x, tol, (que or "marco") .. " derecha")
	cerca(a.y, b.y, tol, (que or "marco") .. " arriba")
	cerca(a.z, b.z, tol, (que or "marco") .. " atrás")
end

local function ortonormal(c, que)
	cerca(vector.magnitude(c.x), 1, 1e-5, que .. " |x|")
	cerca(vector.magnitude(c.y), 1, 1e-5, que .. " |y|")
	cerca(vector.magnitude(c.z), 1, 1e-5, que .. " |z|")
	cerca(vector.dot(c.x, c.y), 0, 1e-5, que .. " x·y")
	cerca(vector.cross(c.x, c.y), c.z, 1e-5, que .. " x×y")
end

caso("vectores: constructores y constantes", function()
	igual(V3.new(), v(0, 0, 0))
	igual(V3.new(1), v(1, 0, 0))
	igual(V3.new(1, 2, 3), v(1, 2, 3))
	igual(V3.zero, v(0, 0, 0))
	igual(V3.one, v(1, 1, 1))
	igual(V3.xAxis, X)
	igual(V3.yAxis, Y)
	igual(V3.zAxis, Z)
	igual(typeof(V3.new()), "vector")
end)

caso("vectores: propiedades y métodos por la metatabla", function()
	local a, b = v(3, 4, 0), v(1, 2, 3)
	local casos = {
		{ "Magnitude", a.Magnitude, 5 },
		{ "Unit", a.Unit, v(0.6, 0.8, 0) },
		{ "Dot", a:Dot(b), 11 },
		{ "Cross", a:Cross(b), vector.cross(a, b) },
		{ "Lerp", a:Lerp(b, 0.5), v(2, 3, 1.5) },
		{ "Lerp sin tope", a:Lerp(b, 2), v(-1, 0, 6) },
		{ "Min", a:Min(b), v(1, 2, 0) },
		{ "Max", a:Max(b), v(3, 4, 3) },
		{ "X constante", a.X, 3 },
		{ "z minúscula", a.z, 0 },
	}
	for _, c in casos do
		cerca(c[2], c[3], 1e-6, c[1])
	end
	for _, eje in { "X", "Y", "Z" } do
		igual(b[eje], ({ X = 1, Y = 2, Z = 3 })[eje], "eje por variable " .. eje)
	end
	local clave = "Desconocida"
	igual(b[clave], nil, "clave desconocida")
end)

caso("la unidad del vector cero es cero, no NaN", function()
	local u = V3.zero.Unit
	igual(u, v(0, 0, 0))
	cierto(not esNaN(u.x), "sin NaN")
end)

caso("cien mil operaciones con vectores no piden memoria", function()
	local a, b = v(1, 2, 3), v(-4, 5, 0.5)
	local acum = v(0, 0, 0)
	local s = 0
	local eje = "Y"
	local function ronda(n)
		for i = 1, n do
			acum = acum + a * 0.5 - b / 3
			acum = acum:Lerp(b, 0.01)
			s += acum.Magnitude + a:Dot(b) + acum[eje]
			acum = acum.Unit + a:Cross(b) * 1e-3
		end
	end
	ronda(100) -- warms the stack
	local antes = gcinfo()
	ronda(100000)
	local despues = gcinfo()
	igual(despues - antes, 0, "KB de más")
	cierto(s == s, "suma finita")
end)

caso("CFrame.new y sus formas", function()
	local casos = {
		{ "sin argumentos", CF.new(), v(0, 0, 0) },
		{ "un número", CF.new(5), v(5, 0, 0) },
		{ "tres números", CF.new(1, 2, 3), v(1, 2, 3) },
		{ "un vector", CF.new(v(4, 5, 6)), v(4, 5, 6) },
		{ "dos vectores: el segundo no cuenta", CF.new(v(4, 5, 6), v(9, 9, 9)), v(4, 5, 6) },
	}
	for _, c in casos do
		local m = c[2]
		igual(m.p, c[3], c[1])
		igual(m.x, X, c[1])
		igual(m.y, Y, c[1])
		igual(m.z, Z, c[1])
	end
	igual(CF.new(), CF.identity, "igual a la identidad")
	igual(CF.identity.p, v(0, 0, 0))
end)

caso("fromMatrix y fromAxisAngle", function()
	local m = CF.fromMatrix(v(1, 2, 3), Y, Z)
	igual(m.p, v(1, 2, 3))
	cerca(m.z, X, 1e-6, "z = normalize(x × y)")
	local dada = CF.fromMatrix(v(0, 0, 0), X, Y, v(0, 0, 7))
	igual(dada.z, v(0, 0, 7), "z dada tal cual")
	-- Parallel columns have no third axis: zero, not NaN.
	local plano = CF.fromMatrix(v(0, 0, 0), X, X)
	igual(plano.z, v(0, 0, 0))

	local r = CF.fromAxisAngle(Y, pi / 2)
	cerca(r.x, v(0, 0, -1), 1e-6, "x girada")
	cerca(r.z, v(1, 0, 0), 1e-6, "z girada")
	igual(r.p, v(0, 0, 0))
	-- The axis is used as given, not normalised.
	local largo = CF.fromAxisAngle(v(0, 2, 0), pi)
	cerca(largo.y, v(0, 7, 0), 1e-5, "eje sin normalizar: -y + e(e·y)·2")
end)

caso("Angles es Rx·Ry·Rz", function()
	for _, a in { { 0.3, 0, 0 }, { 0, -1.1, 0 }, { 0, 0, 2.5 }, { 0.4, -0.7, 1.9 } } do
		local m = CF.Angles(a[1], a[2], a[3])
		local esperado = CF.fromAxisAngle(X, a[1]) * CF.fromAxisAngle(Y, a[2]) * CF.fromAxisAngle(Z, a[3])
		mismoMarco(m, esperado, 1e-5, string.format("Angles(%g, %g, %g)", a[1], a[2], a[3]))
	end
	igual(CF.Angles().x, X, "sin argumentos")
end)

caso("lookAt y lookAlong", function()
	local m = CF.lookAt(v(1, 2, 3), v(1, 2, -7))
	igual(m.p, v(1, 2, 3))
	cerca(m.LookVector, v(0, 0, -1), 1e-6, "mira a -z")
	cerca(m.x, X, 1e-6)
	local d = CF.lookAt(v(0, 0, 0), v(3, 4, 0))
	cerca(d.LookVector, v(0.6, 0.8, 0), 1e-6, "mira al blanco")
	ortonormal(d, "lookAt")
	cerca(vector.dot(d.y, Y) > 0 and 1 or 0, 1, 0, "arriba hacia Y")

	local igualPunto = CF.lookAt(v(5, 5, 5), v(5, 5, 5))
	igual(igualPunto.p, v(5, 5, 5))
	igual(igualPunto.x, X, "puntos iguales: identidad")
	igual(igualPunto.y, Y)
	igual(igualPunto.z, Z)

	-- Along the up vector: the right axis falls back to X and up is z × x.
	local vertical = CF.lookAlong(v(0, 0, 0), v(0, 5, 0))
	igual(vertical.x, X, "derecha X")
	cerca(vertical.z, v(0, -1, 0), 1e-6, "atrás")
	cerca(vertical.y, vector.cross(vertical.z, X), 1e-6, "arriba = z × x")

	local otroArriba = CF.lookAlong(v(0, 0, 0), v(1, 0, 0), v(0, 0, 1))
	cerca(otroArriba.LookVector, X, 1e-6)
	cerca(otroArriba.y, v(0, 0, 1), 1e-6, "arriba dado")

	-- A zero direction looks nowhere: identity axes instead of NaN.
	local nulo = CF.lookAlong(v(1, 1, 1), v(0, 0, 0))
	igual(nulo.x, X)
	igual(nulo.y, Y)
	igual(nulo.z, Z)
end)

caso("lectura de un marco por clave", function()
	local m = CF.new(1, 2, 3) * CF.Angles(0, pi / 2, 0)
	local casos = {
		{ "Position", m.Position, v(1, 2, 3) },
		{ "LookVector", m.LookVector, -m.z },
		{ "RightVector", m.RightVector, m.x },
		{ "UpVector", m.UpVector, m.y },
		{ "X", m.X, 1 },
		{ "Y", m.Y, 2 },
		{ "Z", m.Z, 3 },
	}
	for _, c in casos do
		igual(c[2], c[3], c[1])
	end
	local r = m.Rotation
	igual(r.p, v(0, 0, 0), "Rotation en el origen")
	igual(r.x, m.x)
	igual(m.Nada, nil)
end)

caso("operadores de marcos", function()
	local a = CF.new(1, 0, 0) * CF.Angles(0, 0, pi / 2)
	cerca(a * v(1, 0, 0), v(1, 1, 0), 1e-6, "a * v")
	local b = CF.new(0, 2, 0)
	local ab = a * b
	cerca(ab.p, v(-1, 0, 0), 1e-6, "a * b posición")
	cerca(ab.x, a.x, 1e-6, "a * b ejes")
	igual((a + v(0, 0, 5)).p, a.p + v(0, 0, 5), "a + v")
	igual((a - v(0, 0, 5)).p, a.p - v(0, 0, 5), "a - v")
	igual((a + v(0, 0, 5)).x, a.x, "a + v conserva ejes")
	-- Frames built apart from the same numbers are equal; a change of one bit is not.
	igual(CF.new(1, 2, 3) * CF.Angles(0.1, 0.2, 0.3), CF.new(1, 2, 3) * CF.Angles(0.1, 0.2, 0.3))
	cierto(CF.new(1, 2, 3) ~= CF.new(1, 2, 3.0001), "distintos")
	cierto(CF.new() ~= C3.new(), "un marco no es un color")
end)

caso("inversa y cambios de espacio", function()
	local a = CF.new(3, -2, 7) * CF.Angles(0.3, -1.2, 2.2)
	mismoMarco(a * a:Inverse(), CF.identity, 1e-5, "a · a⁻¹")
	mismoMarco(a:Inverse() * a, CF.identity, 1e-5, "a⁻¹ · a")
	local q = v(5, 6, -1)
	cerca(a:PointToObjectSpace(a:PointToWorldSpace(q)), q, 1e-4, "puntos ida y vuelta")
	cerca(a:PointToWorldSpace(q), a * q, 1e-6, "PointToWorldSpace = a * q")
	cerca(a:VectorToObjectSpace(a:VectorToWorldSpace(q)), q, 1e-4, "vectores ida y vuelta")
	cerca(a:VectorToWorldSpace(q), a * q - a.p, 1e-4, "los vectores no se trasladan")
end)

caso("ToAxisAngle", function()
	local e, ang = CF.identity:ToAxisAngle()
	igual(e, X, "identidad: eje X")
	igual(ang, 0, "identidad: ángulo 0")
	for _, c in
		{
			{ v(0, 1, 0), 0.7 },
			{ v(1, 1, 0) / math.sqrt(2), 2.1 },
			{ v(-0.48, 0.6, 0.64), 1.3 },
			-- Half turns: the axis comes from the symmetric part.
			{ v(0, 1, 0), pi },
			{ v(0, 0, 1), pi },
			{ v(0.6, 0, 0.8), pi },
			{ v(0, 1, 0), pi - 1e-4 },
		}
	do
		local eje, a = (CF.new(1, 2, 3) * CF.fromAxisAngle(c[1], c[2])):ToAxisAngle()
		cerca(a, c[2], 1e-3, "ángulo")
		local bien = vector.magnitude(eje - c[1]) < 1e-3 or (c[2] > 3.14 and vector.magnitude(eje + c[1]) < 1e-3)
		cierto(bien, string.format("eje %s para %s", mostrar(eje), mostrar(c[1])))
	end
end)

caso("ToOrientation devuelve los ángulos Y·X·Z", function()
	for _, a in { { 0.3, 0, 0 }, { 0, 1.2, 0 }, { 0, 0, -0.8 }, { 0.5, -2.0, 1.1 } } do
		local m = CF.Angles(0, a[2], 0) * CF.Angles(a[1], 0, 0) * CF.Angles(0, 0, a[3])
		local rx, ry, rz = m:ToOrientation()
		cerca(rx, a[1], 1e-5, "x")
		cerca(ry, a[2], 1e-5, "y")
		cerca(rz, a[3], 1e-5, "z")
	end
end)

caso("Lerp de marcos", function()
	local a = CF.new(0, 0, 0)
	local b = CF.new(10, 0, 0) * CF.Angles(0, 1, 0)
	igual(rawequal(a:Lerp(b, 1), b), true, "t = 1 devuelve el destino")
	igual(rawequal(a:Lerp(b, 2), b), true, "t = 2 devuelve el destino")
	local mitad = a:Lerp(b, 0.5)
	mismoMarco(mitad, CF.new(5, 0, 0) * CF.Angles(0, 0.5, 0), 1e-5, "mitad")
	local atras = a:Lerp(b, -0.5)
	mismoMarco(atras, CF.new(-5, 0, 0) * CF.Angles(0, -0.5, 0), 1e-5, "t negativo sin tope")

	local c = CF.new(1, 2, 3) * CF.Angles(0.2, 0.4, 0.6)
	local copia = c:Lerp(c, 0.5)
	cierto(not rawequal(copia, c), "copia nueva")
	mismoMarco(copia, c, 1e-6, "a sí mismo")
	ortonormal(copia, "copia")

	-- A half turn about Y goes through a quarter turn about Y, never upside down.
	local media = CF.identity:Lerp(CF.Angles(0, pi, 0), 0.5)
	cerca(media.y, Y, 1e-4, "arriba sigue arriba")
	cerca(math.abs(media.x.z), 1, 1e-4, "cuarto de vuelta")

	-- Many small steps keep the axes orthonormal.
	local g = CF.identity
	local meta = CF.Angles(0.3, 2.9, -1.7)
	for _ = 1, 500 do
		g = g:Lerp(meta, 0.01)
	end
	ortonormal(g, "tras 500 pasos")
end)

caso("Color3", function()
	local c = C3.new(0.1, 0.2, 0.3)
	igual(c.R, 0.1)
	igual(c.G, 0.2)
	igual(c.B, 0.3)
	igual(C3.new().R, 0, "falta es 0")
	igual(C3.new(2, -1, 0).R, 2, "sin tope")
	igual(C3.fromRGB(255, 51, 0), C3.new(1, 0.2, 0), "fromRGB")
	igual(C3.new(0.1, 0.2, 0.3), C3.new(0.1, 0.2, 0.3), "iguales por canales")
	cierto(C3.new(0.1, 0.2, 0.3) ~= C3.new(0.1, 0.2, 0.31), "distintos")
	local m = C3.new(0, 0, 0):Lerp(C3.new(1, 0.5, 2), 0.5)
	igual(m, C3.new(0.5, 0.25, 1), "Lerp")
	igual(C3.new(0, 0, 0):Lerp(C3.new(1, 1, 1), 2), C3.new(2, 2, 2), "Lerp sin tope")
end)

caso("fromHSV por sectores", function()
	local casos = {
		{ 0, 1, 1, { 1, 0, 0 } },
		{ 1 / 6, 1, 1, { 1, 1, 0 } },
		{ 2 / 6, 1, 1, { 0, 1, 0 } },
		{ 3 / 6, 1, 1, { 0, 1, 1 } },
		{ 4 / 6, 1, 1, { 0, 0, 1 } },
		{ 5 / 6, 1, 1, { 1, 0, 1 } },
		{ 1 / 12, 1, 1, { 1, 0.5, 0 } },
		{ 0.75, 0.5, 0.8, { 0.6, 0.4, 0.8 } },
		{ 0.3, 0, 0.4, { 0.4, 0.4, 0.4 } },
	}
	for _, c in casos do
		local col = C3.fromHSV(c[1], c[2], c[3])
		local que = string.format("hsv(%g, %g, %g)", c[1], c[2], c[3])
		cerca(col.R, c[4][1], 1e-9, que .. " R")
		cerca(col.G, c[4][2], 1e-9, que .. " G")
		cerca(col.B, c[4][3], 1e-9, que .. " B")
	end
	igual(C3.fromHSV(1, 0.7, 0.9), C3.fromHSV(0, 0.7, 0.9), "h = 1 es h = 0")
end)

caso("Vector2, UDim y UDim2 son tablas simples", function()
	local v2 = G.Vector2.new(3)
	igual(v2.X, 3)
	igual(v2.Y, 0)
	igual(getmetatable(v2), nil)
	local casos = {
		{ "UDim.new", G.UDim.new(0.5), { 0.5, 0 } },
		{ "UDim2.new", G.UDim2.new(0.5, 10, 1), { 0.5, 10, 1, 0 } },
		{ "UDim2.new vacío", G.UDim2.new(), { 0, 0, 0, 0 } },
		{ "fromScale", G.UDim2.fromScale(0.25, 0.75), { 0.25, 0, 0.75, 0 } },
		{ "fromOffset", G.UDim2.fromOffset(40, 30), { 0, 40, 0, 30 } },
	}
	for _, c in casos do
		igual(#c[2], #c[3], c[1] .. " largo")
		for i = 1, #c[3] do
			igual(c[2][i], c[3][i], c[1] .. " [" .. i .. "]")
		end
		igual(getmetatable(c[2]), nil, c[1] .. " sin metatabla")
	end
end)
