-- Change tracking of parts and the part dump in W.memoria.
local function mundoNuevo()
	local env = setmetatable({}, { __index = getfenv(0) })
	local W = compilar("motor/mundo", env)()
	ponerMetaVector(W.metaVector)
	W.fallo = function(t)
		error("fallo inesperado: " .. t)
	end
	return W
end

local v = vector.create
local CAMPOS = {
	"numero",
	"forma",
	"material",
	"sombra",
	"alfa",
	"r",
	"g",
	"b",
	"sx",
	"sy",
	"sz",
	"padre",
	"px",
	"py",
	"pz",
	"dx",
	"dy",
	"dz",
	"ax",
	"ay",
	"az",
}

-- Record i (from 1) of the dump as a table of named floats.
local function registro(W, i)
	local r = {}
	for k, nombre in CAMPOS do
		r[nombre] = buffer.readf32(W.memoria, (i - 1) * 84 + (k - 1) * 4)
	end
	return r
end

-- Dumps and returns the records by part number.
local function volcar(W)
	local n = W.volcar()
	local porNumero = {}
	for i = 1, n do
		local r = registro(W, i)
		porNumero[r.numero] = r
	end
	return n, porNumero
end

local function f32(x)
	return buffer.readf32((function()
		local b = buffer.create(4)
		buffer.writef32(b, 0, x)
		return b
	end)(), 0)
end

caso("un registro completo", function()
	local W = mundoNuevo()
	local CF = W.geo.CFrame
	local p = W.nuevo("Part")
	p.Size = v(2, 3, 4)
	p.Color = W.geo.Color3.new(0.1, 0.2, 0.3)
	p.Transparency = 0.5
	p.LocalTransparencyModifier = 0.5
	p.CastShadow = false
	p.Material = W.Enum.Material.Glass
	p.CFrame = CF.new(7, 8, 9) * CF.Angles(0, math.pi / 2, 0)
	p.Parent = W.espacio
	local n, rs = volcar(W)
	igual(n, 1)
	local r = rs[p.numero]
	cierto(r, "registro de la pieza")
	local esperado = {
		forma = 0,
		material = 3,
		sombra = 0,
		alfa = 0.25,
		r = f32(0.1),
		g = f32(0.2),
		b = f32(0.3),
		sx = 2,
		sy = 3,
		sz = 4,
		padre = 0,
		px = 7,
		py = 8,
		pz = 9,
	}
	for k, x in esperado do
		igual(r[k], x, k)
	end
	cerca(v(r.dx, r.dy, r.dz), p.CFrame.x, 1e-6, "derecha")
	cerca(v(r.ax, r.ay, r.az), p.CFrame.y, 1e-6, "arriba")
	igual(W.volcar(), 0, "nada cambió")
end)

caso("formas y materiales", function()
	local W = mundoNuevo()
	local E = W.Enum
	local casos = {
		{ "Part", nil, nil, 0, 0 },
		{ "WedgePart", E.PartType.Ball, nil, 3, 0 },
		{ "Part", E.PartType.Ball, E.Material.Neon, 1, 1 },
		{ "Part", E.PartType.Cylinder, E.Material.Metal, 2, 2 },
		{ "Seat", E.PartType.Block, E.Material.DiamondPlate, 0, 2 },
		{ "Part", E.PartType.Raro, E.Material.ForceField, 0, 4 },
		{ "SpawnLocation", nil, E.Material.CrackedLava, 0, 5 },
		{ "Part", nil, E.Material.Concrete, 0, 6 },
		{ "Part", nil, E.Material.Slate, 0, 6 },
		{ "Part", nil, E.Material.Fabric, 0, 6 },
		{ "Part", nil, E.Material.Wood, 0, 0 },
		{ "Part", "no es un enum", "tampoco", 0, 0 },
	}
	local piezas = {}
	for i, c in casos do
		local p = W.nuevo(c[1])
		if c[2] then
			p.Shape = c[2]
		end
		if c[3] then
			p.Material = c[3]
		end
		p.Parent = W.espacio
		piezas[i] = p
	end
	local malla = W.nuevo("Part")
	W.nuevo("SpecialMesh").Parent = malla
	malla.Parent = W.espacio
	local _, rs = volcar(W)
	for i, c in casos do
		local r = rs[piezas[i].numero]
		igual(r.forma, c[4], "forma del caso " .. i)
		igual(r.material, c[5], "material del caso " .. i)
	end
	igual(rs[malla.numero].forma, 1, "SpecialMesh es una bola")
end)

caso("colores seguidos en un mismo volcado, también repetidos y erróneos", function()
	local W = mundoNuevo()
	local rojo = W.geo.Color3.new(1, 0, 0)
	local colores = { rojo, v(0, 1, 0), rojo, "azul", W.geo.Color3.new(0, 0, 1), rojo }
	local esperados = { 1, f32(0.64), 1, f32(0.64), 0, 1 }
	local piezas = {}
	for i, c in colores do
		local p = W.nuevo("Part")
		p.Color = c
		p.Parent = W.espacio
		piezas[i] = p
	end
	local _, rs = volcar(W)
	for i, p in piezas do
		igual(rs[p.numero].r, esperados[i], "rojo de la pieza " .. i)
	end
end)

caso("poner o quitar una malla marca la pieza", function()
	local W = mundoNuevo()
	local p = W.nuevo("Part")
	p.Parent = W.espacio
	W.volcar()
	local malla = W.nuevo("SpecialMesh")
	malla.Parent = p
	local n, rs = volcar(W)
	igual(n, 1)
	igual(rs[p.numero].forma, 1)
	malla:Destroy()
	local n2, rs2 = volcar(W)
	igual(n2, 1, "quitarla también")
	igual(rs2[p.numero].forma, 0)
end)

caso("opacidad: fuera del Workspace es 0", function()
	local W = mundoNuevo()
	local dentro, fuera, hondo = W.nuevo("Part"), W.nuevo("Part"), W.nuevo("Part")
	local carpeta = W.nuevo("Folder")
	carpeta.Parent = W.espacio
	hondo.Parent = carpeta
	dentro.Parent = W.espacio
	fuera.Parent = W.servicio("ReplicatedStorage")
	local _, rs = volcar(W)
	igual(rs[dentro.numero].alfa, 1)
	igual(rs[hondo.numero].alfa, 1, "nieto del Workspace")
	igual(rs[fuera.numero].alfa, 0)
	carpeta.Parent = nil
	local n, rs2 = volcar(W)
	igual(n, 1, "el padre que sale marca sus piezas")
	igual(rs2[hondo.numero].alfa, 0)
end)

caso("solo cambios visuales con ~= marcan la pieza, una vez", function()
	local W = mundoNuevo()
	local CF, C3 = W.geo.CFrame, W.geo.Color3
	local p = W.nuevo("Part")
	p.Parent = W.espacio
	W.volcar()
	local casos = {
		{ "marco igual, otra tabla", "CFrame", CF.new(), 0 },
		{ "color igual, otra tabla", "Color", C3.new(0.64, 0.64, 0.65), 0 },
		{ "tamaño igual", "Size", v(4, 1, 2), 0 },
		{ "propiedad no visual", "Anchored", true, 0 },
		{ "Name", "Name", "Otra", 0 },
		{ "CFrame", "CFrame", CF.new(0, 1, 0), 1 },
		{ "Size", "Size", v(1, 1, 1), 1 },
		{ "Color", "Color", C3.new(1, 0, 0), 1 },
		{ "Transparency", "Transparency", 0.5, 1 },
		{ "LocalTransparencyModifier", "LocalTransparencyModifier", 1, 1 },
		{ "Material", "Material", W.Enum.Material.Neon, 1 },
		{ "Shape", "Shape", W.Enum.PartType.Ball, 1 },
		{ "CastShadow", "CastShadow", false, 1 },
	}
	for _, c in casos do
		p[c[2]] = c[3]
		igual(W.volcar(), c[4], c[1])
	end
	for i = 1, 10 do
		p.CFrame = CF.new(i, 0, 0)
	end
	igual(W.volcar(), 1, "diez cambios, un registro")
	-- Non-parts are never listed.
	local f = W.nuevo("Frame")
	f.Parent = W.espacio
	f.Size = W.geo.UDim2.new(1, 0, 1, 0)
	igual(W.volcar(), 0, "un Frame no es pieza")
end)

caso("al mismo padre no marca nada", function()
	local W = mundoNuevo()
	local m = W.nuevo("Model")
	local p = W.nuevo("Part")
	p.Parent = m
	m.Parent = W.espacio
	igual(W.volcar(), 1)
	m.Parent = W.espacio
	p.Parent = m
	igual(W.volcar(), 0)
end)

caso("más de 20000 cambios: los demás siguen en orden", function()
	local W = mundoNuevo()
	local carpeta = W.nuevo("Folder")
	carpeta.Parent = W.espacio
	local total = 20005
	local piezas = table.create(total)
	for i = 1, total do
		local p = W.nuevo("Part")
		piezas[i] = p
		p.Parent = carpeta
	end
	-- Change them in reverse so the order of change differs from the numbers.
	W.volcar()
	W.volcar()
	for i = total, 1, -1 do
		piezas[i].CFrame = W.geo.CFrame.new(i, 0, 0)
	end
	igual(W.pendientes(), total)
	igual(W.volcar(), 20000, "el tope")
	igual(registro(W, 1).numero, piezas[total].numero, "el primero que cambió")
	igual(registro(W, 20000).numero, piezas[6].numero, "el 20000º")
	igual(W.pendientes(), 5)
	piezas[1].Transparency = 1 -- already waiting: not listed twice
	igual(W.pendientes(), 5)
	igual(W.volcar(), 5, "el resto al siguiente")
	for i = 1, 5 do
		local r = registro(W, i)
		igual(r.numero, piezas[6 - i].numero, "orden del resto " .. i)
	end
	igual(registro(W, 5).alfa, 0, "el último valor al volcar")
	igual(W.volcar(), 0)
end)

caso("un número se reutiliza solo tras el último registro", function()
	local W = mundoNuevo()
	local a = W.nuevo("Part")
	a.Parent = W.espacio
	W.volcar()
	local n = a.numero
	a:Destroy()
	local b = W.nuevo("Part")
	cierto(b.numero ~= n, "aún no: falta el último registro")
	local cuantos, rs = volcar(W)
	igual(cuantos, 1)
	igual(rs[n].alfa, 0, "último registro invisible")
	igual(a.numero, nil, "la pieza destruida suelta su número")
	local c = W.nuevo("Part")
	igual(c.numero, n, "ahora sí")
	-- Last freed, first reused.
	local d, e = W.nuevo("Part"), W.nuevo("Part")
	d.Parent = W.espacio
	e.Parent = W.espacio
	W.volcar()
	local nd, ne = d.numero, e.numero
	d:Destroy()
	e:Destroy()
	W.volcar()
	igual(W.nuevo("Part").numero, ne)
	igual(W.nuevo("Part").numero, nd)
end)

caso("una pieza nunca mostrada no llega al volcado y devuelve su número", function()
	local W = mundoNuevo()
	W.volcar()
	local a = W.nuevo("Part")
	local n = a.numero
	a.CFrame = W.geo.CFrame.new(1, 2, 3)
	W.volcar() -- its change is dumped hidden, before the destruction
	a:Destroy()
	igual(W.volcar(), 0, "sin registro")
	igual(W.nuevo("Part").numero, n, "el número vuelve")
	local b = W.nuevo("Part")
	local nb = b.numero
	b:Destroy()
	igual(W.volcar(), 0)
	igual(W.nuevo("Part").numero, nb)
end)

caso("uniones: registro relativo, C0, Part0 y soltar", function()
	local W = mundoNuevo()
	local CF = W.geo.CFrame
	local base, pieza = W.nuevo("Part"), W.nuevo("Part")
	base.CFrame = CF.new(10, 0, 0)
	base.Parent = W.espacio
	pieza.Parent = W.espacio
	W.volcar()
	local w = W.nuevo("Weld")
	w.C0 = CF.new(0, 5, 0)
	w.Part0 = base
	igual(W.volcar(), 0, "sin Part1 nada que marcar")
	w.Part1 = pieza
	igual(pieza.union, w)
	igual(w.hija, pieza)
	local n, rs = volcar(W)
	igual(n, 1, "Part1 marca la pieza")
	local r = rs[pieza.numero]
	igual(r.padre, base.numero, "padre soldado")
	igual(v(r.px, r.py, r.pz), v(0, 5, 0), "el marco es C0")
	igual(pieza.CFrame, CF.new(10, 5, 0), "leer CFrame compone Part0 · C0")
	igual(pieza.Position, v(10, 5, 0))

	base.CFrame = CF.new(20, 0, 0)
	local n2, rs2 = volcar(W)
	igual(n2, 1, "mover Part0 no marca la soldada")
	igual(rs2[pieza.numero], nil)
	igual(pieza.CFrame, CF.new(20, 5, 0))

	w.C0 = CF.new(0, 6, 0)
	local _, rs3 = volcar(W)
	igual(rs3[pieza.numero].py, 6, "C0 marca la soldada")

	-- A weld that changes its Part0 sends the new parent.
	local otra = W.nuevo("Part")
	otra.Parent = W.espacio
	w.Part0 = otra
	local _, rs4 = volcar(W)
	igual(rs4[pieza.numero].padre, otra.numero, "Part0 nuevo")

	-- Destroying the weld lets the part go where it was.
	otra.CFrame = CF.new(0, 0, 3)
	w:Destroy()
	igual(pieza.union, nil)
	igual(pieza.CFrame, CF.new(0, 6, 3), "se queda donde estaba")
	local _, rs5 = volcar(W)
	igual(rs5[pieza.numero].padre, 0, "suelta")
	igual(rs5[pieza.numero].pz, 3)

	-- Moving Part1 to another part frees the first one.
	local w2 = W.nuevo("Weld")
	w2.Part0 = base
	w2.Part1 = pieza
	local segunda = W.nuevo("Part")
	segunda.Parent = W.espacio
	W.volcar()
	w2.Part1 = segunda
	local _, rs6 = volcar(W)
	igual(rs6[pieza.numero].padre, 0, "la primera queda suelta")
	igual(rs6[segunda.numero].padre, base.numero)
	igual(pieza.CFrame, CF.new(20, 0, 0), "donde estaba soldada")
	w2.Part1 = nil
	igual(w2.hija, nil)
	igual(segunda.union, nil)
	igual(segunda.CFrame, CF.new(20, 0, 0))

	-- Motor6D welds too; a part whose weld lost Part0 is not welded.
	local m = W.nuevo("Motor6D")
	m.Part1 = pieza
	m.C0 = CF.new(1, 1, 1)
	local _, rs7 = volcar(W)
	igual(rs7[pieza.numero].padre, 0, "sin Part0 no hay unión")
	igual(pieza.CFrame, CF.new(20, 0, 0))
	m.Part0 = base
	local _, rs8 = volcar(W)
	igual(rs8[pieza.numero].padre, base.numero, "Motor6D suelda")
end)

caso("un valor de tipo erróneo no detiene el volcado", function()
	local W = mundoNuevo()
	local p = W.nuevo("Part")
	p.Parent = W.espacio
	p.Transparency = "mucha"
	p.Color = v(1, 0, 0)
	p.Size = "grande"
	p.CFrame = 5
	local n, rs = volcar(W)
	igual(n, 1)
	local r = rs[p.numero]
	igual(r.alfa, 1)
	igual(r.sx, 0)
	igual(r.r, f32(0.64))
	igual(r.px, 0)
	igual(r.dx, 1)
end)
